#pragma once
// The program's command line, read before any application object exists, so that --help,
// --version, a mistyped option and the estimates all work without a display.
//
//   soffiora                      the window
//   soffiora --offline            the window, and no network request of any kind
//   soffiora --reset-settings     the window as at a first start, the saved settings forgotten
//   soffiora --estimate PLACE ... one place's estimate (text, JSON, CSV or the PDF report)
//   soffiora --rank ...           the places ranked by expected wind production
//   soffiora --compare PLACE ...  up to six places side by side
//   soffiora --help | --version   the options, the version (exit status 0)
//   soffiora --lang it|en ...     any of these in Italian or English (default: the system's)
// Anything else: "soffiora: {message}" and a hint on the standard error, exit status 2.

#include "commands/estimate_command.h"
#include "session/language.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace soffiora {

struct CommandLine {
    enum class Action {
        window,   // open the window
        print,    // write `output` and `error`, end with `exit_code` (help, version, a mistake)
        estimate, // run `estimate`
        rank,     // run `rank`
        compare,  // run `compare`
    };
    Action action = Action::window;
    int exit_code = 0;
    QString output; // for standard output (help, version)
    QString error;  // for standard error: the whole error text, hint included
    bool offline = false;
    bool reset_settings = false; // forget the saved settings before the window starts
    std::optional<Language> language; // --lang: overrides the system's and the saved choice
    EstimateRequest estimate;
    RankRequest rank;
    CompareRequest compare;
};

// arguments: the whole argument list, program name first. Options are spelt with two dashes
// ("--kw 2" or "--kw=2"), "-h" and "-v" being the short forms of --help and --version; Qt's own
// window options ("-platform", "-session", ...) are accepted, with one dash or two, and left to
// the window. An option that takes a value takes the next argument, unless that is one of the
// options spelt out ("--estimate --kw" misses its place); --compare takes every argument up to
// the next option.
CommandLine parse_command_line(const QStringList& arguments);
// The same, given each argument's bytes as well (`bytes`, in step with `arguments`): a file
// name is kept as those bytes, which a name that is not UTF-8 has no QString for.
CommandLine parse_command_line(const QStringList& arguments, const QList<QByteArray>& bytes);
QStringList arguments_of(int argc, char** argv);
QList<QByteArray> argument_bytes_of(int argc, char** argv);

// The help text (--help) and the version line (--version: "soffiora {version}").
QString command_line_help();
QString version_text();

// Runs what the command line asks for when it is not the window: writes the help, the version
// or the error, or runs an estimate command on a QCoreApplication (a QGuiApplication on the
// offscreen platform for the PDF report: never a display, never the network) and writes its
// output. Returns the exit status.
int run_command_line(const CommandLine& command, int argc, char** argv);

} // namespace soffiora
