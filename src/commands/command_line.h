#pragma once
// The program's command line, read before any application object exists, so that --help,
// --version and a mistyped option work without a display.
//
//   soffiora              the window
//   soffiora --offline    the window, and no network request of any kind
//   soffiora --reset-settings  the window as at a first start, the saved settings forgotten
//   soffiora --help       the options (exit status 0)
//   soffiora --version    "soffiora {version}" (exit status 0)
// Anything else: a message on standard error and exit status 2.

#include <QString>
#include <QStringList>

namespace soffiora {

inline constexpr int EXIT_USAGE = 2;

struct CommandLine {
    enum class Action { run, exit };
    Action action = Action::run;
    int exit_code = 0;
    QString output; // for standard output (help, version)
    QString error;  // for standard error (a wrong option)
    bool offline = false;
    bool reset_settings = false; // forget the saved settings before the window starts
};

// arguments: the whole argument list, program name first.
CommandLine parse_command_line(const QStringList& arguments, const QString& version);
QStringList arguments_of(int argc, char** argv);
// Writes the outputs and gives the exit status (for Action::exit).
int finish_command_line(const CommandLine& command);

} // namespace soffiora
