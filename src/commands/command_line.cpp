/*
 * Turns the program's arguments into a CommandLine and, when it asks for something other than the
 * window, carries it out. parse_arguments first walks the arguments and records each option's
 * value in maps, then checks the combinations and copies the values into the request of one
 * command. A mistake is returned as a `print` command with its text and exit status, so parsing
 * itself writes nothing. run_command_line creates the application object, settles the language,
 * parses again if that is not Italian, loads the location table and hands it to the command's run
 * function. The order matters there, because translators and the application's folder depend on
 * the application object.
 */
#include "commands/command_line.h"

#include "commands/command_output.h"
#include "commands/installation.h"
#include "estimate/inputs.h"
#include "online/debug_log.h"
#include "online/table_load.h"
#include "session/language.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <map>
#include <memory>
#include <optional>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct CommandLineTexts {
    // Gives the struct a static tr() without making it a QObject. The argument is the context
    // under which translations are looked up, so renaming it loses the existing ones.
    Q_DECLARE_TR_FUNCTIONS(CommandLineTexts)
};

// What follows an option: nothing, one value, or every argument up to the next option.
enum class Takes { nothing, value, values };
// Names are stored without dashes. The address of an entry matters as well: parse_arguments
// compares pointers to tell which of the two tables an option came from.
struct OptionSpec {
    const char* name;
    Takes takes;
};

// The program's own options, always spelt with two dashes.
constexpr OptionSpec OWN_OPTIONS[] = {
    {"estimate", Takes::value},  {"rank", Takes::nothing}, {"compare", Takes::values},
    {"kw", Takes::value},
    {"quantity", Takes::value},  {"format", Takes::value}, {"region", Takes::value},
    {"province", Takes::value},  {"top", Takes::value},    {"output", Takes::value},
    {"offline", Takes::nothing}, {"help", Takes::nothing}, {"version", Takes::nothing},
    {"reset-settings", Takes::nothing}, {"lang", Takes::value},
};
// The options of Qt's own window classes (QGuiApplication, QApplication, the X11 platform),
// which the window's QApplication reads from the same arguments: one dash or two, as Qt takes
// them. Not in the help.
constexpr OptionSpec QT_OPTIONS[] = {
    {"platform", Takes::value},      {"platformpluginpath", Takes::value},
    {"platformtheme", Takes::value}, {"plugin", Takes::value},
    {"qmljsdebugger", Takes::value}, {"qwindowgeometry", Takes::value},
    {"geometry", Takes::value},      {"qwindowicon", Takes::value},
    {"icon", Takes::value},          {"qwindowtitle", Takes::value},
    {"title", Takes::value},         {"session", Takes::value},
    {"style", Takes::value},         {"stylesheet", Takes::value},
    {"display", Takes::value},       {"name", Takes::value},
    {"reverse", Takes::nothing},     {"widgetcount", Takes::nothing},
    {"nograb", Takes::nothing},      {"dograb", Takes::nothing},
    {"sync", Takes::nothing},
};

// The array size is deduced, so a table can grow without a count to maintain. Names must match in
// full and in case. The pointer returned refers to the table itself, and null means no such
// option.
template <size_t N>
const OptionSpec* find_option(const OptionSpec (&options)[N], const QString& name) {
    for (const OptionSpec& option : options)
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// An argument as the parser reads it: "--name=value", "--name", "-name".
struct Spelling {
    bool two_dashes = false;
    QString name;                 // without dashes and value
    std::optional<QString> value; // after '='
    // The option as typed, dashes included but without its value, for use in messages.
    QString option() const {
        return (two_dashes ? QStringLiteral("--") : QStringLiteral("-")) + name;
    }
};
// Expects an argument that begins with a dash, as one character is cut off in any case. The split
// is at the first '=', so "--output=a=b" gives the name "output" and the value "a=b". "--output="
// gives an empty value, which is not the same as none.
Spelling spelling_of(const QString& argument) {
    Spelling s;
    s.two_dashes = argument.startsWith(QStringLiteral("--"));
    const QString body = argument.mid(s.two_dashes ? 2 : 1);
    const qsizetype equals = body.indexOf(QLatin1Char('='));
    s.name = equals < 0 ? body : body.left(equals);
    if (equals >= 0)
        s.value = body.mid(equals + 1);
    return s;
}

// The option an argument names, if any: the program's own with two dashes, Qt's with one or two.
const OptionSpec* named_option(const QString& argument) {
    // The short forms are handled before the general path, which would look up "h" or "v" as a
    // name and accept the program's own options with two dashes only.
    if (argument == QLatin1String("-h"))
        return find_option(OWN_OPTIONS, QStringLiteral("help"));
    if (argument == QLatin1String("-v"))
        return find_option(OWN_OPTIONS, QStringLiteral("version"));
    // A lone "-" names no option, so it can be the value of one.
    if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
        return nullptr;
    const Spelling s = spelling_of(argument);
    if (s.two_dashes)
        if (const OptionSpec* own = find_option(OWN_OPTIONS, s.name))
            return own;
    // Null for a dashed word found in neither table. That lets "--quantity -5" take "-5" as its
    // value, and it makes "-kw" unknown, since the program's own names are not tried with one
    // dash.
    return find_option(QT_OPTIONS, s.name);
}

// Starts from a fresh CommandLine, so whatever was parsed before the mistake is dropped, the
// language included; parse_command_line puts the language back.
CommandLine usage_mistake(const QString& message) {
    CommandLine command;
    command.action = CommandLine::Action::print;
    command.exit_code = EXIT_USAGE;
    command.error = error_text(message, help_hint());
    return command;
}

// One option of the help: its name in a column of its own, its words wrapped beside it so that
// no line is longer than 79 characters.
QString option_help(const QString& option, const QString& words) {
    // Two spaces, the name padded to 23 and one more space make the 26 columns of the indent. A
    // longer name is not cut and pushes its words to the right.
    constexpr qsizetype indent = 26, width = 79;
    QString text = QStringLiteral("  ") + option.leftJustified(indent - 3) + QLatin1Char(' ');
    qsizetype line_start = 0;
    bool first = true;
    for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The added 1 is the space before the word. On a line of 75 characters a word of 3 makes
        // 79 and stays, while one of 4 would make 80 and starts a new line. The first word follows
        // the option's name without this test.
        if (!first && text.size() - line_start + 1 + word.size() > width) {
            text += QLatin1Char('\n');
            line_start = text.size();
            text += QString(indent, QLatin1Char(' '));
        } else if (!first)
            text += QLatin1Char(' ');
        text += word;
        first = false;
    }
    return text + QLatin1Char('\n');
}

} // namespace

// The descriptions in the literal blocks start at column 26, the indent option_help uses, so the
// two have to change together. The entries for --format and --output are built at run time and sit
// between two separately translated blocks.
QString command_line_help() {
    return CommandLineTexts::tr(
               "Uso: soffiora [--offline] [--reset-settings] [--lang it|en]\n"
               "     soffiora --estimate LOCALITÀ [--kw 1|2|3] [--quantity N] [--format FORMATO]\n"
               "              [--output FILE]\n"
               "     soffiora --rank [--region NOME] [--province SIGLA|NOME] [--kw 1|2|3]\n"
               "              [--top N] [--format FORMATO] [--output FILE]\n"
               "     soffiora --compare LOCALITÀ... [--kw 1|2|3] [--quantity N]\n"
               "              [--format FORMATO] [--output FILE]\n"
               "\n"
               "Stima della produzione annua di piccole turbine eoliche e piccoli impianti\n"
               "fotovoltaici. Senza opzioni apre la finestra del programma.\n"
               "\n"
               "Opzioni:\n"
               "  --offline               non usa mai la rete: nessuna verifica della\n"
               "                          connessione, nessun download, nessuna ricerca o dato\n"
               "                          online\n"
               "  --reset-settings        dimentica le impostazioni salvate (soffiora.conf\n"
               "                          nella cartella di configurazione: nazione,\n"
               "                          località, turbina, quantità, sorgente dati, tema,\n"
               "                          schede, animazione, finestra, ultima cartella di\n"
               "                          esportazione) e apre la finestra come al primo avvio\n"
               "  --lang it|en            lingua dei testi: italiano o inglese; predefinita\n"
               "                          quella del sistema\n"
               "  -h, --help              mostra questo aiuto ed esce\n"
               "  -v, --version           mostra la versione ed esce\n"
               "\n"
               "Stime dalla tabella offline, senza finestra e senza rete:\n"
               "  --estimate LOCALITÀ     stima per una località: \"Roma (RM)\", oppure \"roma\",\n"
               "                          \"Forli\" quando una sola località ha quel nome\n"
               "  --rank                  località in ordine di produzione eolica attesa\n"
               "  --compare LOCALITÀ...   da una a sei località a confronto, una colonna\n"
               "                          ciascuna, con il valore migliore di ogni riga\n"
               "                          segnato; anche in pdf, su una pagina\n"
               "  --kw 1|2|3              potenza della turbina e dell'impianto solare (kW);\n"
               "                          predefinita 2\n"
               "  --quantity N            numero di turbine; predefinito 1 (con --estimate e\n"
               "                          --compare)\n"
               "  --region NOME           con --rank: solo una regione; predefinito tutte\n"
               "  --province SIGLA|NOME   con --rank: solo una provincia (\"NU\" o \"Nuoro\");\n"
               "                          predefinito tutte\n"
               "  --top N                 con --rank: solo le prime N località;\n"
               "                          predefinito tutte\n") +
           // The formats are the table's: its names, what --estimate alone writes, the default,
           // and which of them needs a file.
           option_help(CommandLineTexts::tr("--format FORMATO"), format_option_help()) +
           option_help(QStringLiteral("--output FILE"),
                       CommandLineTexts::tr("scrive in FILE invece che sullo standard output") +
                           (output_option_note().isEmpty()
                                ? QString()
                                : QStringLiteral(" (%1)").arg(output_option_note()))) +
           CommandLineTexts::tr(
               "\n"
               "Esempi:\n"
               "  soffiora --estimate \"Roma (RM)\" --kw 2 --quantity 3\n"
               "  soffiora --estimate forli --format pdf --output report.pdf\n"
               "  soffiora --rank --province Nuoro --top 5 --format csv --output nuoro.csv\n"
               "  soffiora --compare \"Desulo (NU)\" \"Cagliari (CA)\" forli --kw 3\n"
               "\n"
               "Stato di uscita: 0 riuscito; 1 tabella dei dati non trovata o illeggibile, o\n"
               "scrittura non riuscita; 2 opzioni o valori non validi, località, regione o\n"
               "provincia non trovata.\n");
}

QString version_text() {
    return QStringLiteral("soffiora %1\n").arg(program_version());
}

// Without the byte list the request's output_name stays empty, and the file name is known just as
// text.
CommandLine parse_command_line(const QStringList& arguments) {
    return parse_command_line(arguments, {});
}

namespace {

CommandLine parse_arguments(const QStringList& arguments, const QList<QByteArray>& bytes);

// The language --lang names anywhere among the arguments (the last one given), read before
// anything else so that a mistake anywhere is said in it; none when not given or not a language.

std::optional<Language> language_asked(const QStringList& arguments) {
    // Only a valid code replaces the one found so far: "--lang en --lang xx" still gives English.
    // Index 0 is the program's name, and the scan ends at "--" as the parser's does.
    std::optional<Language> language;
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        std::optional<Language> named;
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            named = language_of_code(arguments[i + 1]);
        else if (arguments[i].startsWith(QLatin1String("--lang=")))
            named = language_of_code(arguments[i].mid(7));
        if (named)
            language = named;
    }
    return language;
}

} // namespace

CommandLine parse_command_line(const QStringList& arguments, const QList<QByteArray>& bytes) {
    CommandLine parsed = parse_arguments(arguments, bytes);
    // A mistake comes back without a language, even when --lang stood before it. For "--lang en
    // --kw" the missing value ends the parse, and English is recovered here so that
    // run_command_line can report the mistake in it.
    if (!parsed.language && parsed.action == CommandLine::Action::print && parsed.exit_code != 0)
        parsed.language = language_asked(arguments);
    return parsed;
}

namespace {

CommandLine parse_arguments(const QStringList& arguments, const QList<QByteArray>& bytes) {
    std::map<QString, QString> given;           // option -> its last value ("" for a flag)
    std::map<QString, QByteArray> given_bytes;  // option -> the bytes of that value, when known
    std::map<QString, QStringList> given_lists; // option -> its values, for one that takes several
    // The bytes of argument i, from its first '=' on when `after_equals`.
    const auto bytes_of = [&bytes, &arguments](qsizetype i, bool after_equals) -> QByteArray {
        // The bytes are used only when there is one entry for each argument; otherwise an index
        // could pick the wrong one, and the value's bytes are left empty.
        if (bytes.size() != arguments.size())
            return {};
        const QByteArray& argument = bytes[i];
        // Cuts at the first '=', as spelling_of does on the text, so both forms of the value begin
        // at the same place.
        return after_equals ? argument.mid(argument.indexOf('=') + 1) : argument;
    };
    // Starts after the program's name. Branches that take a value advance `i` themselves, so a
    // value is not read again as an option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The end-of-options mark is accepted as the last argument. Anything after it is refused,
        // because the program takes no arguments outside its options.
        if (argument == QLatin1String("--")) {
            if (i + 1 < arguments.size())
                return usage_mistake(
                    CommandLineTexts::tr("argomento inatteso: %1").arg(quoted(arguments[i + 1])));
            break;
        }
        const OptionSpec* option = named_option(argument);
        if (!option) {
            if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
                return usage_mistake(
                    CommandLineTexts::tr("argomento inatteso: %1").arg(quoted(argument)));
            // "-estimate" is no spelling of --estimate: named as typed, without its value.
            return usage_mistake(CommandLineTexts::tr("opzione sconosciuta: %1")
                                     .arg(quoted(spelling_of(argument).option())));
        }
        const Spelling s = spelling_of(argument);
        // The pointer shows which table the option came from, without a second search by its own
        // rules. For "-h" the Qt table has no "h", so the null result differs from `option` and
        // the option counts as the program's own.
        const bool own = find_option(QT_OPTIONS, s.name) != option;
        // Taken from the table and not from the spelling, so that "-h" is recorded as "help". Qt's
        // options get no name: they are checked for form and then passed over.
        const QString name = own ? QString::fromLatin1(option->name) : QString();
        if (option->takes == Takes::nothing) {
            if (s.value)
                return usage_mistake(CommandLineTexts::tr("l'opzione %1 non vuole un valore: %2")
                                         .arg(s.option(), quoted(argument)));
            if (own)
                given[name] = QString();
            continue;
        }
        if (option->takes == Takes::values) {
            QStringList values;
            if (s.value)
                values.append(*s.value);
            // Collects up to a known option or "--". In "--compare forli roma --kw 3" it takes two
            // places and leaves --kw for the next turn of the loop. A dashed word that names no
            // option is taken as a place.
            while (i + 1 < arguments.size() && arguments[i + 1] != QLatin1String("--") &&
                   !named_option(arguments[i + 1]))
                values.append(arguments[++i]);
            if (values.isEmpty())
                return usage_mistake(
                    CommandLineTexts::tr("manca il valore dell'opzione %1").arg(s.option()));
            // The empty entry in `given` is what is_set sees; the places themselves go to
            // given_lists. Repeated --compare options add to the list, whereas for an option with
            // one value the last one wins.
            given[name] = QString();
            given_lists[name] += values;
            continue;
        }
        QString value;
        QByteArray value_bytes;
        // A value after '=' is taken as it stands, even when empty or spelt like an option. The
        // next argument is taken only if it names no option, so "--estimate --kw" is reported as a
        // missing value.
        if (s.value) {
            value = *s.value;
            value_bytes = bytes_of(i, true);
        } else if (i + 1 < arguments.size() && !named_option(arguments[i + 1])) {
            value = arguments[++i];
            value_bytes = bytes_of(i, false);
        } else
            return usage_mistake(
                CommandLineTexts::tr("manca il valore dell'opzione %1").arg(s.option()));
        if (own) {
            given[name] = value;
            // Stored together with the text, so that after a repeated option the bytes still
            // belong to the value that won.
            given_bytes[name] = value_bytes;
        }
    }
    // Tests presence, not content, since flags are recorded with an empty string.
    const auto is_set = [&given](const char* name) { return given.count(QLatin1String(name)) > 0; };
    // Empty optional when the option was not given; an option given with an empty value returns an
    // empty string, a difference the check on --output relies on.
    const auto value = [&given](const char* name) -> std::optional<QString> {
        const auto it = given.find(QLatin1String(name));
        return it == given.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    // An estimate's input, by its option in the table of inputs.
    const auto input_value = [&given](InputKind kind) -> std::optional<QString> {
        const auto it = given.find(input_row(kind).option);
        return it == given.end() ? std::nullopt : std::optional<QString>(it->second);
    };

    CommandLine command;
    // Checked before help and version, so an invalid language is a mistake even next to --help.
    if (const std::optional<QString> lang = value("lang")) {
        command.language = language_of_code(*lang);
        if (!command.language)
            return usage_mistake(
                CommandLineTexts::tr("lingua non valida per --lang: %1 (scegli it o en)")
                    .arg(quoted(*lang)));
    }
    command.offline = is_set("offline");
    command.reset_settings = is_set("reset-settings");
    // Returns before the combinations are checked: "--help --estimate roma --rank" prints the
    // help. Unknown options and missing values were already refused in the walk above. Help wins
    // when both are given.
    if (is_set("help") || is_set("version")) {
        command.action = CommandLine::Action::print;
        command.output = is_set("help") ? command_line_help() : version_text();
        return command;
    }
    const bool estimate = is_set("estimate"), rank = is_set("rank"), compare = is_set("compare");
    if (estimate && rank)
        return usage_mistake(CommandLineTexts::tr("usa --estimate oppure --rank, non entrambi"));
    if (compare && (estimate || rank))
        return usage_mistake(
            CommandLineTexts::tr("usa --compare da solo, senza --estimate né --rank"));
    const QString every = CommandLineTexts::tr("--estimate, --rank o --compare");
    // One row for each option that needs a command, with the condition that permits it and the
    // commands to name in the message. A new option of this kind needs a row here, or it is
    // silently accepted with any command.
    const struct {
        const char* option;
        bool allowed;
        QString commands;
    } scopes[] = {
        {"kw", estimate || rank || compare, every},
        {"format", estimate || rank || compare, every},
        {"output", estimate || rank || compare, every},
        {"quantity", estimate || compare, CommandLineTexts::tr("--estimate o --compare")},
        {"region", rank, QStringLiteral("--rank")},
        {"province", rank, QStringLiteral("--rank")},
        {"top", rank, QStringLiteral("--rank")},
    };
    // The first row that fails is reported, in table order. "--estimate roma --top 5" stops at
    // "top", which is allowed only with --rank, and "--kw 2" alone stops at "kw".
    for (const auto& scope : scopes)
        if (is_set(scope.option) && !scope.allowed)
            return usage_mistake(CommandLineTexts::tr("l'opzione --%1 vale solo con %2")
                                     .arg(QLatin1String(scope.option), scope.commands));
    // An empty output in a request stands for no --output at all, so an empty name has to be
    // refused here or it would pass for that.
    if (value("output") && value("output")->isEmpty())
        return usage_mistake(CommandLineTexts::tr("manca il nome del file di --output"));
    if (estimate) {
        command.action = CommandLine::Action::estimate;
        EstimateRequest& request = command.estimate;
        // Dereferenced without a test because `estimate` is true only when the option is in the
        // map.
        request.place = *value("estimate");
        // An option that was not given leaves the request's own default in place. Values are
        // passed on as text; this parser does not check that they are valid numbers or formats.
        request.kw = input_value(InputKind::turbine_kw).value_or(request.kw);
        request.quantity = input_value(InputKind::quantity).value_or(request.quantity);
        request.format = value("format").value_or(request.format);
        request.output = value("output").value_or(QString());
        request.output_name = given_bytes[QStringLiteral("output")];
    } else if (compare) {
        command.action = CommandLine::Action::compare;
        CompareRequest& request = command.compare;
        request.places = given_lists[QStringLiteral("compare")];
        request.kw = input_value(InputKind::turbine_kw).value_or(request.kw);
        request.quantity = input_value(InputKind::quantity).value_or(request.quantity);
        request.format = value("format").value_or(request.format);
        request.output = value("output").value_or(QString());
        request.output_name = given_bytes[QStringLiteral("output")];
    } else if (rank) {
        command.action = CommandLine::Action::rank;
        RankRequest& request = command.rank;
        // Region, province and top stay optional, so the command can tell an option left out from
        // one given an empty value.
        request.region = value("region");
        request.province = value("province");
        request.kw = input_value(InputKind::turbine_kw).value_or(request.kw);
        request.top = value("top");
        request.format = value("format").value_or(request.format);
        request.output = value("output").value_or(QString());
        request.output_name = given_bytes[QStringLiteral("output")];
    }
    // With none of the three commands the action is still `window`, carrying the offline, reset
    // and language choices.
    return command;
}

} // namespace

QStringList arguments_of(int argc, char** argv) {
    QStringList arguments;
    // Decoding from the local encoding can lose bytes it cannot represent, which is why
    // argument_bytes_of exists. Both loops run over the same argc entries, keeping the lists in
    // step.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QList<QByteArray> argument_bytes_of(int argc, char** argv) {
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    return arguments;
}

int run_command_line(const CommandLine& parsed, int argc, char** argv) {
    if (parsed.action == CommandLine::Action::window)
        return EXIT_DONE; // the window is main's to open
    // No display, and no GUI platform at all unless the PDF report needs fonts: then the
    // offscreen one, whatever the environment asks for.
    const bool compare = parsed.action == CommandLine::Action::compare;
    // --rank reads the estimate's untouched default here, which has no effect because `report` is
    // false for it. An unknown format gives an empty optional, and the test below stops before
    // dereferencing it.
    const std::optional<OutputFormat> format =
        parse_format(compare ? parsed.compare.format : parsed.estimate.format);
    const QString& output = compare ? parsed.compare.output : parsed.estimate.output;
    const bool report = (parsed.action == CommandLine::Action::estimate || compare) && format &&
                        output_format(*format).painted && !output.isEmpty();
    // Static because Qt keeps a reference to the count and the array for as long as the
    // application lives. Just the program's name is passed, so options such as -platform do not
    // reach this application.
    static int app_argc = 1;
    static char* app_argv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (report) {
        // The standard error is the command's: not the place for what the offscreen platform
        // says about the session it does not have (XDG_RUNTIME_DIR and the like).
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Critical and fatal messages are still written as errors; the other types are
            // dropped.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                write_error(error_text(text), EXIT_FAILED);
        });
        // Has to be set before the QGuiApplication is constructed, since the platform plugin is
        // chosen there.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(app_argc, app_argv);
    } else {
        app = std::make_unique<QCoreApplication>(app_argc, app_argv);
    }
    // The language, once there is an application to hold its translators; the parse's texts
    // (the help, a mistake) were written before, in the program's own Italian, so in another
    // language the same arguments are read again.
    set_command_line_language(parsed.language);
    apply_language(parsed.language.value_or(system_language()));
    // The second parse reads the same arguments and changes just the texts, so `report` and
    // `compare`, taken from the first, remain valid.
    const CommandLine command = current_language() == Language::italian
                                    ? parsed
                                    : parse_command_line(arguments_of(argc, argv),
                                                         argument_bytes_of(argc, argv));
    // Help, version and mistakes end here, before any data is looked for, so they do not depend on
    // the table being present.
    if (command.action == CommandLine::Action::print)
        return write_outputs(command.output, command.error, command.exit_code);
    // applicationDirPath needs the application object created above.
    const QString folder = find_data_folder(QCoreApplication::applicationDirPath());
    set_program_folder(folder.toStdString());
    // The window's names, so that both write the one debug log.
    QCoreApplication::setOrganizationName(ORGANIZATION_NAME);
    QCoreApplication::setApplicationName(APPLICATION_NAME);
    // `report` is true exactly when the application is a QGuiApplication, so fonts are installed
    // only where there is a GUI platform to hold them.
    if (report)
        install_fonts(folder);
    TableLoadNotes notes;
    const LocationTable table = load_location_table(notes);
    log_table_notes(debug_log_path(), notes);
    // Rows that could not be read are reported, and the command still runs; the exit status comes
    // from its result, not from this call.
    if (const QString unread = unread_rows_text(notes.unread_rows); !unread.isEmpty())
        write_error(error_text(unread), EXIT_DONE);

    // Window and print have returned by now, so what is neither an estimate nor a comparison is a
    // ranking. Problems met while loading are handed to the run function, and its result supplies
    // the texts and the exit status.
    const CommandResult result =
        command.action == CommandLine::Action::estimate
            ? run_estimate(table, command.estimate, notes.problem, notes.empty_file)
        : compare ? run_compare(table, command.compare, notes.problem, notes.empty_file)
                  : run_rank(table, command.rank, notes.problem, notes.empty_file);
    return write_outputs(result.out, result.err, result.exit_code);
}

} // namespace soffiora
