// The arguments as the program reads them, before any application object: which action they
// ask for, with which values, and the one form of every mistake.

#include "commands/command_line.h"
#include "commands/command_output.h"
#include "commands/installation.h"
#include "commands/output_formats.h"
#include "commands/qt_print.h"

#include <gtest/gtest.h>

#include <ostream>

namespace soffiora {
namespace {

using A = CommandLine::Action;

struct ParseCase {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* name;
    QStringList arguments; // after the program name
    A action;
    // 0 for a request that was understood, 2 for a mistake. A mistake also has the action print,
    // so this is what tells it from --help.
    int exit_code;
    // Stays false in the rows that end in a mistake, even where --offline was typed before it, as
    // in LangUpperCase.
    bool offline;
    // Compared whole, final newline included.
    const char* error; // the whole standard error, "" for none
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCases, ActionStatusAndError) {
    const ParseCase& c = GetParam();
    // The first argument is a full path here, yet the expected errors begin with plain
    // "soffiora:", so the messages must not be built from the name the program was started with.
    const CommandLine command =
        parse_command_line(QStringList{QStringLiteral("/usr/bin/soffiora")} + c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.exit_code, c.exit_code);
    EXPECT_EQ(command.offline, c.offline);
    // Read as UTF-8 because one message has an accented letter. For "" the comparison holds for a
    // null QString as well as an empty one.
    EXPECT_EQ(command.error, QString::fromUtf8(c.error));
    // Only --help and --version print to the standard output.
    EXPECT_EQ(command.output.isEmpty(), c.exit_code != 0 || c.action != A::print);
}

// A macro rather than a constant, so that the compiler joins it to the literal before it. It opens
// with the newline that ends the message, so each row spells out just its own first line.
#define HINT "\nUsa \"soffiora --help\" per l'elenco delle opzioni.\n"
// Rows that are close together mark the edges of a rule. "-2" is taken as the value of --quantity,
// but "--kw" is not taken as the value of --estimate. --help wins over a valid --estimate, yet an
// unknown option beside it is still a mistake. After "--", even "--rank" is a plain argument. An
// unknown option is quoted without its value, "-kw=2" as "-kw", and with control characters
// escaped, so the byte 1B shows as \x1B.
const ParseCase PARSE_CASES[] = {
    {"Nothing", {}, A::window, 0, false, ""},
    {"Offline", {"--offline"}, A::window, 0, true, ""},
    {"Help", {"--help"}, A::print, 0, false, ""},
    {"ShortHelp", {"-h"}, A::print, 0, false, ""},
    {"HelpWinsOverTheRest", {"--offline", "--estimate", "Roma", "--help"}, A::print, 0, true, ""},
    {"Version", {"--version"}, A::print, 0, false, ""},
    {"ShortVersion", {"-v"}, A::print, 0, false, ""},
    // --offline goes with every option; the estimates never use the network anyway.
    {"OfflineEstimate", {"--offline", "--estimate", "Roma (RM)"}, A::estimate, 0, true, ""},
    {"EstimateOffline", {"--estimate", "Roma (RM)", "--offline"}, A::estimate, 0, true, ""},
    {"OfflineRank", {"--rank", "--top", "3", "--offline"}, A::rank, 0, true, ""},
    {"ValueAfterEquals", {"--estimate=Roma", "--kw=3"}, A::estimate, 0, false, ""},
    {"NegativeValue", {"--estimate", "Roma", "--quantity", "-2"}, A::estimate, 0, false, ""},
    // Qt's own options are left for the application object, as a session manager passes them.
    {"QtSessionOption", {"-session", "1a2b"}, A::window, 0, false, ""},
    {"QtPlatformOption", {"-platform", "offscreen", "--offline"}, A::window, 0, true, ""},
    {"QtOptionTwoDashes", {"--platform", "offscreen"}, A::window, 0, false, ""},
    {"QtOptionBesideEstimate", {"--estimate", "Roma", "-reverse"}, A::estimate, 0, false, ""},
    // --lang goes with every action; only "it" and "en" are languages.
    {"LangWindow", {"--lang", "en"}, A::window, 0, false, ""},
    {"LangEstimate", {"--estimate", "Roma", "--lang=it"}, A::estimate, 0, false, ""},
    {"LangHelp", {"--lang", "en", "--help"}, A::print, 0, false, ""},
    {"LangUnknown",
     {"--lang", "xx"},
     A::print,
     2,
     false,
     "soffiora: lingua non valida per --lang: \"xx\" (scegli it o en)" HINT},
    {"LangUpperCase",
     {"--offline", "--lang", "EN"},
     A::print,
     2,
     false,
     "soffiora: lingua non valida per --lang: \"EN\" (scegli it o en)" HINT},
    {"LangWithoutValue",
     {"--lang"},
     A::print,
     2,
     false,
     "soffiora: manca il valore dell'opzione --lang" HINT},
    // Mistakes: one line, quoted as typed, and the hint.
    {"UnknownLongOption",
     {"--onffline"},
     A::print,
     2,
     false,
     "soffiora: opzione sconosciuta: \"--onffline\"" HINT},
    {"UnknownShortOption",
     {"-x"},
     A::print,
     2,
     false,
     "soffiora: opzione sconosciuta: \"-x\"" HINT},
    {"OneDashIsNoSpelling",
     {"-estimate", "X"},
     A::print,
     2,
     false,
     "soffiora: opzione sconosciuta: \"-estimate\"" HINT},
    {"OneDashWithValue",
     {"-kw=2"},
     A::print,
     2,
     false,
     "soffiora: opzione sconosciuta: \"-kw\"" HINT},
    {"UnknownBesideHelp",
     {"--help", "--bad"},
     A::print,
     2,
     false,
     "soffiora: opzione sconosciuta: \"--bad\"" HINT},
    {"UnknownWithControls",
     {"--\x1b[2Jx"},
     A::print,
     2,
     false,
     "soffiora: opzione sconosciuta: \"--\\x1B[2Jx\"" HINT},
    {"UnexpectedArgument",
     {"Roma"},
     A::print,
     2,
     false,
     "soffiora: argomento inatteso: \"Roma\"" HINT},
    {"UnexpectedAfterDashes",
     {"--", "--rank"},
     A::print,
     2,
     false,
     "soffiora: argomento inatteso: \"--rank\"" HINT},
    {"LoneDash", {"-"}, A::print, 2, false, "soffiora: argomento inatteso: \"-\"" HINT},
    {"ValueForAFlag",
     {"--offline=yes"},
     A::print,
     2,
     false,
     "soffiora: l'opzione --offline non vuole un valore: \"--offline=yes\"" HINT},
    {"MissingValueAtTheEnd",
     {"--rank", "--top"},
     A::print,
     2,
     false,
     "soffiora: manca il valore dell'opzione --top" HINT},
    {"MissingValueBeforeAnOption",
     {"--estimate", "--kw", "2"},
     A::print,
     2,
     false,
     "soffiora: manca il valore dell'opzione --estimate" HINT},
    {"EmptyOutput",
     {"--rank", "--output", ""},
     A::print,
     2,
     false,
     "soffiora: manca il nome del file di --output" HINT},
    {"BothCommands",
     {"--estimate", "Roma (RM)", "--rank"},
     A::print,
     2,
     false,
     "soffiora: usa --estimate oppure --rank, non entrambi" HINT},
    {"TopWithEstimate",
     {"--estimate", "Roma (RM)", "--top", "3"},
     A::print,
     2,
     false,
     "soffiora: l'opzione --top vale solo con --rank" HINT},
    {"QuantityWithRank",
     {"--rank", "--quantity", "3"},
     A::print,
     2,
     false,
     "soffiora: l'opzione --quantity vale solo con --estimate o --compare" HINT},
    {"KwAlone",
     {"--kw", "2"},
     A::print,
     2,
     false,
     "soffiora: l'opzione --kw vale solo con --estimate, --rank o --compare" HINT},
    {"OutputWithTheWindow",
     {"--offline", "--output", "x.txt"},
     A::print,
     2,
     false,
     "soffiora: l'opzione --output vale solo con --estimate, --rank o --compare" HINT},
    {"CompareWithoutPlaces",
     {"--compare", "--kw", "2"},
     A::print,
     2,
     false,
     "soffiora: manca il valore dell'opzione --compare" HINT},
    {"CompareWithEstimate",
     {"--compare", "Roma (RM)", "--estimate", "Bari (BA)"},
     A::print,
     2,
     false,
     "soffiora: usa --compare da solo, senza --estimate né --rank" HINT},
    {"TopWithCompare",
     {"--compare", "Roma (RM)", "--top", "3"},
     A::print,
     2,
     false,
     "soffiora: l'opzione --top vale solo con --rank" HINT},
    {"CompareThenAnArgumentAfterDashes",
     {"--compare", "Roma (RM)", "--", "Bari (BA)"},
     A::print,
     2,
     false,
     "soffiora: argomento inatteso: \"Bari (BA)\"" HINT},
};
#undef HINT
// Names the tests after their rows instead of their positions, so adding a row in the middle
// leaves the other names as they were.
INSTANTIATE_TEST_SUITE_P(Arguments, ParseCases, ::testing::ValuesIn(PARSE_CASES),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                             return std::string(info.param.name);
                         });

// The parser passes over the first element as the program's name; without it, the first real
// argument would be lost.
QStringList with_program(const QStringList& arguments) {
    return QStringList{QStringLiteral("soffiora")} + arguments;
}

TEST(ParseCommandLine, LangNamesTheLanguage) {
    // No value rather than a default language, so the caller can tell that nothing was chosen.
    EXPECT_EQ(parse_command_line(with_program({"--estimate", "Roma"})).language, std::nullopt);
    EXPECT_EQ(parse_command_line(with_program({"--lang", "en", "--estimate", "Roma"})).language,
              Language::english);
    EXPECT_EQ(parse_command_line(with_program({"--lang=en", "--lang", "it"})).language,
              Language::italian); // the last one given
}

// Parsing neither trims, converts nor checks these values: the spaces around "roma", the plus sign
// and the capitals of "PDF" all come through.
TEST(ParseCommandLine, RequestsCarryTheValuesAsTyped) {
    // --kw stands both before and after --estimate, which shows that options may precede the
    // action they belong to and that a repeated one replaces the earlier value.
    const CommandLine estimate =
        parse_command_line(with_program({"--kw", "1", "--estimate", " roma ", "--quantity=+3",
                                         "--format", "PDF", "--output", "r.pdf", "--kw", "3"}));
    // Stops here on a wrong action, since the fields read below belong to the estimate request.
    ASSERT_EQ(estimate.action, A::estimate);
    EXPECT_EQ(estimate.estimate.place, QStringLiteral(" roma "));
    EXPECT_EQ(estimate.estimate.kw, QStringLiteral("3")); // the last one given
    EXPECT_EQ(estimate.estimate.quantity, QStringLiteral("+3"));
    EXPECT_EQ(estimate.estimate.format, QStringLiteral("PDF"));
    EXPECT_EQ(estimate.estimate.output, QStringLiteral("r.pdf"));

    // Defaults are filled in as text, in the same form as typed values, so the command can read
    // both in one way.
    const CommandLine defaults = parse_command_line(with_program({"--estimate", "Roma (RM)"}));
    EXPECT_EQ(defaults.estimate.kw, QStringLiteral("2"));
    EXPECT_EQ(defaults.estimate.quantity, QStringLiteral("1"));
    EXPECT_EQ(defaults.estimate.format, QStringLiteral("text"));
    EXPECT_TRUE(defaults.estimate.output.isEmpty());

    // An empty --top is accepted here, whereas an empty --output is already a mistake for the
    // parser, as the EmptyOutput row shows.
    const CommandLine rank = parse_command_line(
        with_program({"--rank", "--province", "Nuoro", "--top", "", "--region=lazio"}));
    ASSERT_EQ(rank.action, A::rank);
    EXPECT_EQ(rank.rank.region, std::optional<QString>("lazio"));
    EXPECT_EQ(rank.rank.province, std::optional<QString>("Nuoro"));
    // Given empty is not left out: the command says what is wrong with it.
    EXPECT_EQ(rank.rank.top, std::optional<QString>(""));
    // Each operand asks whether the optional holds a value, not whether its text is empty: a
    // filter wrongly set to "" would fail this.
    const CommandLine all = parse_command_line(with_program({"--rank"}));
    EXPECT_FALSE(all.rank.region || all.rank.province || all.rank.top);
}

// A file name is kept as the bytes typed: one that is not UTF-8 has no QString of its own.
TEST(ParseCommandLine, OutputKeepsTheBytesOfItsName) {
    // The byte FF cannot occur in UTF-8. The name is given as a separate argument, after an equals
    // sign ahead of the action, and with the other command, so each way of reaching it is tried.
    const QList<QList<QByteArray>> spellings = {
        {"soffiora", "--rank", "--output", "\xff.csv"},
        {"soffiora", "--output=\xff.csv", "--rank"},
        {"soffiora", "--estimate", "Roma", "--output", "\xff.csv"},
    };
    for (const QList<QByteArray>& bytes : spellings) {
        QStringList arguments;
        for (const QByteArray& argument : bytes)
            arguments.append(QString::fromLocal8Bit(argument));
        // The two lists run in parallel, the same argument at the same index. The text finds the
        // option and the bytes supply the name; for "--output=" the part up to the equals sign
        // must be cut from the bytes too.
        const CommandLine command = parse_command_line(arguments, bytes);
        // Each request has its own output_name, so the one to read depends on the action.
        const QByteArray name = command.action == CommandLine::Action::rank
                                    ? command.rank.output_name
                                    : command.estimate.output_name;
        EXPECT_EQ(name, QByteArray("\xff.csv")) << bytes.join(' ').toStdString();
    }
    // Without the bytes, the name is the text's.
    EXPECT_TRUE(parse_command_line(with_program({"--rank", "--output", "a.csv"}))
                    .rank.output_name.isEmpty());
}

// Help has one text whatever action stands beside it, and so does the version. The number comes
// from program_version() on both sides, so a new version needs no change here.
TEST(ParseCommandLine, OneHelpAndOneVersion) {
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--rank", "--help"},
          QStringList{"--estimate", "Roma (RM)", "-h"}})
        EXPECT_EQ(parse_command_line(with_program(arguments)).output, command_line_help());
    for (const QStringList& arguments :
         {QStringList{"--version"}, QStringList{"-v"}, QStringList{"--rank", "--version"}})
        EXPECT_EQ(parse_command_line(with_program(arguments)).output,
                  QStringLiteral("soffiora %1\n").arg(program_version()));
    // The window's information dialog shows the same number, in its own words.
    EXPECT_EQ(info_version(), QStringLiteral("Versione Beta ") + program_version());
}

TEST(ParseCommandLine, HelpGivesDefaultsAndExamplesAndNoQtOption) {
    // The text must end in exactly one newline. Some of the parts looked for include a line break
    // and the 26 spaces of the description column, so they also fix where the lines wrap. Widths
    // are counted on the QString, where an accented letter such as "à" is one character and not
    // two bytes.
    const QString help = command_line_help();
    EXPECT_TRUE(help.endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(help.endsWith(QStringLiteral("\n\n")));
    for (const char* part :
         {"--offline", "--estimate", "--rank", "--kw", "--quantity", "--region", "--province",
          "--top", "--format", "--output", "--help", "--version", "predefinita 2",
          "numero di turbine; predefinito 1",
          "solo le prime N località;\n                          predefinito tutte",
          "predefinito text", "Esempi:"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
    // A plain search of the whole text: these words would fail the test in an ordinary sentence
    // too, not just as option names.
    for (const char* hidden : {"session", "platform", "style"})
        EXPECT_FALSE(help.contains(QLatin1String(hidden))) << hidden;
    // No line wider than a terminal's 80 columns.
    for (const QString& line : help.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// The formats in the help come from the table of formats, in the help's own words and columns,
// between --top and the examples.
// --compare takes every argument up to the next option, its own "=" value first; given twice,
// the places add up.
TEST(ParseCommandLine, CompareTakesThePlacesUpToTheNextOption) {
    // The list opens with "roma", goes on through " forli " with its spaces kept, and stops at
    // --kw. The second --compare then appends "Bari (BA)" as the fourth place, where a second --kw
    // would have replaced the first.
    const CommandLine compare = parse_command_line(
        with_program({"--compare=roma", "Desulo (NU)", " forli ", "--kw", "3", "--quantity",
                      "4", "--format", "csv", "--output", "c.csv", "--compare", "Bari (BA)"}));
    ASSERT_EQ(compare.action, A::compare);
    EXPECT_EQ(compare.compare.places,
              QStringList({"roma", "Desulo (NU)", " forli ", "Bari (BA)"}));
    EXPECT_EQ(compare.compare.kw, QStringLiteral("3"));
    EXPECT_EQ(compare.compare.quantity, QStringLiteral("4"));
    EXPECT_EQ(compare.compare.format, QStringLiteral("csv"));
    EXPECT_EQ(compare.compare.output, QStringLiteral("c.csv"));

    // A single place is enough for the parser, and the defaults are those of --estimate.
    const CommandLine defaults = parse_command_line(with_program({"--compare", "Roma (RM)"}));
    ASSERT_EQ(defaults.action, A::compare);
    EXPECT_EQ(defaults.compare.places, QStringList({"Roma (RM)"}));
    EXPECT_EQ(defaults.compare.kw, QStringLiteral("2"));
    EXPECT_EQ(defaults.compare.quantity, QStringLiteral("1"));
    EXPECT_EQ(defaults.compare.format, QStringLiteral("text"));
    EXPECT_TRUE(defaults.compare.output.isEmpty());
}

TEST(ParseCommandLine, HelpNamesTheFormatsOfTheTable) {
    // One unbroken block, from the end of --top to the examples, so a line added, moved or wrapped
    // elsewhere between them fails. Descriptions start at column 26, after the option and its
    // padding.
    EXPECT_TRUE(command_line_help().contains(QStringLiteral(
        "                          predefinito tutte\n"
        "  --format FORMATO        text, json o csv; con --estimate anche pdf, il report\n"
        "                          di una pagina della finestra; predefinito text\n"
        "  --output FILE           scrive in FILE invece che sullo standard output\n"
        "                          (necessario con pdf)\n"
        "\n"
        "Esempi:\n")))
        << command_line_help().toStdString();
    // The same sentence before it is wrapped: the help breaks it after "il report" and after
    // "standard output" comes the note of the next option.
    EXPECT_EQ(format_option_help(), QStringLiteral("text, json o csv; con --estimate anche pdf, "
                                                   "il report di una pagina della finestra; "
                                                   "predefinito text"));
    // Returned without the parentheses, which the help adds around it.
    EXPECT_EQ(output_option_note(), QStringLiteral("necessario con pdf"));
}

} // namespace
} // namespace soffiora
