/*
 * Reads a delay from the environment and, if it is a number of zero or more, sets up two timed
 * exits: one counted from startup_finished, the other a one-minute limit on start-up itself.
 */
#include "app/command_line.h"

#include "app/wind_production_tool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace soffiora {

void quit_after_start_when_asked(WindProductionTool& window) {
    bool ok = false;
    const int delay_ms = qEnvironmentVariableIntValue(QUIT_AFTER_START_VARIABLE, &ok);
    if (!ok || delay_ms < 0)
        return;
    // Becomes null if the window is destroyed, so the callbacks can test it first.
    QPointer<WindProductionTool> shown(&window);
    QObject::connect(&window, &WindProductionTool::startup_finished, &window, [shown, delay_ms] {
        QTimer::singleShot(delay_ms, shown.data(), [shown] {
            QCoreApplication::exit(shown && shown->isVisible() ? 0 : 3);
        });
    });
    QTimer::singleShot(60000, &window, [shown] {
        if (shown && !shown->startup_complete())
            QCoreApplication::exit(4);
    });
}

} // namespace soffiora
