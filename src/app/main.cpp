#include "app/command_line.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "commands/command_line.h"
#include "commands/command_output.h"
#include "commands/installation.h"
#include "model/locations.h"
#include "online/endpoints.h"
#include "session/language.h"

#include <QApplication>

int main(int argc, char** argv) {
    soffiora::hold_closed_standard_streams();
    // Read before any application object: --help, --version, a mistake and the command-line
    // estimates need no display.
    const soffiora::CommandLine command = soffiora::parse_command_line(
        soffiora::arguments_of(argc, argv), soffiora::argument_bytes_of(argc, argv));
    if (command.action != soffiora::CommandLine::Action::window)
        return soffiora::run_command_line(command, argc, argv);
    soffiora::set_offline_only(command.offline);
    soffiora::set_application_identity(soffiora::program_version());

    QApplication app(argc, argv);
    // Before any text is made: --lang, else the system's languages (the window's saved choice,
    // when --lang is not given, is applied as its settings are read).
    soffiora::set_command_line_language(command.language);
    soffiora::apply_language(command.language.value_or(soffiora::system_language()));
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
