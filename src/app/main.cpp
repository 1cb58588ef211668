#include "app/estimate_command.h"
#include "app/wind_production_tool.h"
#include "canvas/fonts.h"
#include "model/locations.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The command-line estimates run before any GUI object exists, so they need no display.
    if (const std::optional<int> status = soffiora::run_command_line(argc, argv))
        return *status;
    QApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    soffiora::set_program_folder(folder.toStdString());
    soffiora::install_fonts(folder);
    // The window starts hidden and shows itself when start-up ends.
    soffiora::WindProductionTool window;
    return app.exec();
}
