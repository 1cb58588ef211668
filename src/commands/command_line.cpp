#include "commands/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace soffiora {

namespace {

const QString HELP_TEXT = QStringLiteral(
    "Uso: soffiora [opzioni]\n"
    "\n"
    "Stima della produzione annua di piccole turbine eoliche e piccoli impianti fotovoltaici.\n"
    "\n"
    "Opzioni:\n"
    "  -h, --help     Mostra questo aiuto ed esce.\n"
    "  -v, --version  Mostra la versione ed esce.\n"
    "  --offline      Non usa mai la rete: nessuna verifica della connessione, nessun\n"
    "                 download, nessuna ricerca o dato online.\n"
    "  --reset-settings  Dimentica le impostazioni salvate (soffiora.conf nella cartella di\n"
    "                 configurazione: nazione, località, turbina, quantità, sorgente dati,\n"
    "                 tema, schede, animazione, finestra, ultima cartella di esportazione)\n"
    "                 e apre la finestra come al primo avvio.\n"
    "\n"
    "Stime senza finestra:\n"
    "  --estimate LOCALITÀ [--kw 1|2|3] [--quantity N] [--format text|json|csv]\n"
    "  --rank [--region NOME] [--province SIGLA] [--kw 1|2|3] [--top N] [--format ...]\n");

QString usage_error(const QString& what) {
    return QStringLiteral("soffiora: %1\nUsa \"soffiora --help\" per l'elenco delle opzioni.\n")
        .arg(what);
}

void write_to(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine parse_command_line(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // "-abc" is not three options: every option is spelt out, so a typo is reported.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Mostra questo aiuto ed esce."));
    const QCommandLineOption show_version({QStringLiteral("v"), QStringLiteral("version")},
                                          QStringLiteral("Mostra la versione ed esce."));
    const QCommandLineOption offline(QStringLiteral("offline"),
                                     QStringLiteral("Non usa mai la rete."));
    const QCommandLineOption reset_settings(QStringLiteral("reset-settings"),
                                            QStringLiteral("Dimentica le impostazioni salvate."));
    parser.addOptions({help, show_version, offline, reset_settings});
    // Qt's own options stay for QApplication to read (a session manager restarts programs
    // with "-session"); they are not listed in the help.
    for (const char* name :
         {"platform", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle", "qwindowicon",
          "style", "stylesheet", "session", "display", "name"}) {
        QCommandLineOption qt_option(QString::fromLatin1(name), {}, QStringLiteral("valore"));
        qt_option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt_option);
    }
    QCommandLineOption reverse(QStringLiteral("reverse"));
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);

    CommandLine command;
    const QStringList args =
        arguments.isEmpty() ? QStringList{QStringLiteral("soffiora")} : arguments;
    const auto fail = [&command](const QString& what) {
        command.action = CommandLine::Action::exit;
        command.exit_code = EXIT_USAGE;
        command.error = usage_error(what);
        return command;
    };
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.constFirst();
            return fail(
                QStringLiteral("opzione sconosciuta \"%1%2\".")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        return fail(QStringLiteral("argomenti non validi (%1).").arg(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("argomento inatteso \"%1\".")
                        .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help)) {
        command.action = CommandLine::Action::exit;
        command.output = HELP_TEXT;
        return command;
    }
    if (parser.isSet(show_version)) {
        command.action = CommandLine::Action::exit;
        command.output = QStringLiteral("soffiora %1\n").arg(version);
        return command;
    }
    command.offline = parser.isSet(offline);
    command.reset_settings = parser.isSet(reset_settings);
    return command;
}

QStringList arguments_of(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int finish_command_line(const CommandLine& command) {
    if (!command.output.isEmpty())
        write_to(stdout, command.output);
    if (!command.error.isEmpty())
        write_to(stderr, command.error);
    return command.exit_code;
}

} // namespace soffiora
