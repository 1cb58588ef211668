#include "app/command_line.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "canvas/fonts.h"
#include "commands/estimate_command.h"
#include "commands/installation.h"
#include "model/locations.h"
#include "online/endpoints.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The command-line estimates run before any GUI object exists, so they need no display.
    if (soffiora::is_estimate_command(argc, argv)) {
        if (const std::optional<int> status = soffiora::run_command_line(argc, argv))
            return *status;
    }
    // Read before any application object, so --help and --version need no display.
    const soffiora::CommandLine command = soffiora::parse_command_line(
        soffiora::arguments_of(argc, argv), QStringLiteral(SOFFIORA_VERSION));
    if (command.action == soffiora::CommandLine::Action::exit)
        return soffiora::finish_command_line(command);
    soffiora::set_offline_only(command.offline);
    soffiora::set_application_identity(QStringLiteral(SOFFIORA_VERSION));

    QApplication app(argc, argv);
    soffiora::install_qt_translations(app);
    const QString folder = soffiora::find_data_folder(QCoreApplication::applicationDirPath());
    soffiora::set_program_folder(folder.toStdString());
    soffiora::install_fonts(folder);
    if (command.reset_settings)
        soffiora::reset_settings();
    // The window starts hidden and shows itself when start-up ends.
    soffiora::WindProductionTool window;
    soffiora::quit_after_start_when_asked(window);
    return app.exec();
}
