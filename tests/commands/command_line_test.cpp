// The built program run as a user runs it from a shell: no display, no QT_QPA_PLATFORM, the
// shipped table beside it. Its output is the in-process commands' output; every mistake ends with
// one "soffiora: ..." line (and at most one hint) and status 2 before any window could start; a
// write that fails is never a silent success.

#include "commands/command_line.h"
#include "commands/command_output.h"
#include "commands/comparison_export.h"
#include "commands/estimate_command.h"
#include "commands/installation.h"
#include "commands/output_formats.h"
#include "commands/qt_print.h"
#include "commands/report_export.h"
#include "commands/shipped_table.h"
#include "common/in_language.h"
#include "common/pdf_reading.h"
#include "common/table_cases.h"
#include "common/test_support.h"
#include "estimate/estimate_rules.h"
#include "model/locations.h"
#include "model/outside_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>

namespace soffiora::testing {
namespace {

struct ProgramRun {
    int status = -1;
    QString out, err;
    QByteArray out_bytes;
};

struct RunOptions {
    bool debug_plugins = false; // Qt names every plugin it looks for: a GUI platform would show
    QString program = QStringLiteral(SOFFIORA_EXECUTABLE); // or a link to it with its own table
    QString data_home; // where its debug log goes, when not the user's own
    QString folder;    // the working folder, when not the test's
    QString shell;     // a bash script that runs "$0" "$@", for what QProcess cannot set up
    QString languages; // the user's languages (LANGUAGE), when not the tests' Italian
};

RunOptions showing_plugins() {
    RunOptions options;
    options.debug_plugins = true;
    return options;
}
RunOptions through_shell(const QString& script, const QString& folder = {}) {
    RunOptions options;
    options.shell = script;
    options.folder = folder;
    return options;
}

ProgramRun run_program(const QStringList& arguments, const RunOptions& options = RunOptions()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!options.data_home.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), options.data_home);
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (!options.languages.isEmpty())
        env.insert(QStringLiteral("LANGUAGE"), options.languages);
    if (options.debug_plugins)
        env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    if (!options.folder.isEmpty())
        process.setWorkingDirectory(options.folder);
    if (options.shell.isEmpty())
        process.start(options.program, arguments);
    else
        process.start(QStringLiteral("bash"),
                      QStringList{QStringLiteral("-c"), options.shell, options.program} +
                          arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out_bytes = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.out_bytes);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CommandLine, EstimatesWithoutADisplay) {
    struct Case {
        QStringList arguments;
        EstimateRequest request;
    };
    const Case cases[] = {
        {{"--estimate", "Roma (RM)"}, {"Roma (RM)", "2", "1", "text"}},
        {{"--estimate", "Città del Vaticano (SCV)", "--kw", "1", "--quantity", "3"},
         {"Città del Vaticano (SCV)", "1", "3", "text"}},
        {{"--estimate=Samone (TN)", "--kw=3", "--format=json"}, {"Samone (TN)", "3", "1", "json"}},
        {{"--format", "csv", "--quantity", " 12 ", "--estimate", "Chiesanuova (RSM)"},
         {"Chiesanuova (RSM)", "2", " 12 ", "csv"}},
        // --offline goes with every option and changes nothing for an estimate.
        {{"--offline", "--estimate", "Roma (RM)", "--kw", "3"}, {"Roma (RM)", "3", "1", "text"}},
        // Places as people type them, the format in any case.
        {{"--estimate", "  roma (rm) "}, {"Roma (RM)", "2", "1", "text"}},
        {{"--estimate", "Forli", "--format", "JSON"}, {"Forlì (FC)", "2", "1", "json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = run_program(c.arguments, showing_plugins());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const CommandResult expected = run_estimate(shipped_table(), c.request);
        ASSERT_EQ(expected.exit_code, 0);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_FALSE(run.err.contains(QStringLiteral("platforms"))) << run.err.toStdString();
    }
}

TEST(CommandLine, ComparesWithoutADisplay) {
    struct Case {
        QStringList arguments;
        CompareRequest request;
    };
    const Case cases[] = {
        {{"--compare", "Desulo (NU)", "Cagliari (CA)", "forli"},
         {{"Desulo (NU)", "Cagliari (CA)", "Forlì (FC)"}}},
        {{"--kw", "3", "--compare=roma", "Desulo (NU)", "--quantity", "5", "--format", "json"},
         {{"Roma (RM)", "Desulo (NU)"}, "3", "5", "json"}},
        {{"--compare", "Roma (RM)", "--format", "csv", "--offline"},
         {{"Roma (RM)"}, "2", "1", "csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = run_program(c.arguments, showing_plugins());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const CommandResult expected = run_compare(shipped_table(), c.request);
        ASSERT_EQ(expected.exit_code, 0);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CommandLine, RanksWithoutADisplay) {
    const ProgramRun run =
        run_program({"--rank", "--region", "puglia", "--kw", "1", "--top", "10", "--format", "csv"},
                    showing_plugins());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, run_rank(shipped_table(), {"Puglia", {}, "1", "10", "csv"}).out);
    EXPECT_EQ(run.out.count(QStringLiteral("\r\n")), 11);
    EXPECT_FALSE(run.err.contains(QStringLiteral("platforms"))) << run.err.toStdString();

    // Every place on a pipe, and on a terminal too: nothing is cut or paged.
    const ProgramRun all = run_program({"--rank", "--offline"});
    ASSERT_EQ(all.status, 0);
    EXPECT_EQ(all.out.count(QLatin1Char('\n')), 7907); // the heading and every place
    const ProgramRun terminal =
        run_program({"--rank"}, through_shell(QStringLiteral("script -qec \"$0 $*\" /dev/null")));
    ASSERT_EQ(terminal.status, 0) << terminal.err.toStdString();
    EXPECT_EQ(terminal.out.count(QLatin1Char('\n')), 7907);

    const ProgramRun province = run_program({"--rank", "--province", "Nuoro", "--top", "3"});
    EXPECT_EQ(province.out, run_rank(shipped_table(), {{}, "NU", "2", "3", "text"}).out);
}

// Every mistake: its status, its one line, its hint (if any), nothing on the standard output.
TEST(CommandLine, EveryErrorIsOneLineAndAHint) {
    struct Case {
        QStringList arguments;
        int status;
        QString message; // the standard error's first line
        QString hint;    // its second line, "" for none
    };
    const QString help = help_hint();
    const Case cases[] = {
        {{"--estimate", "Rmoa (RM)"},
         2,
         "soffiora: località non trovata: \"Rmoa (RM)\"",
         "Forse: Roma (RM)"},
        {{"--estimate", "samone"},
         2,
         "soffiora: località ambigua: \"samone\"",
         "Forse: Samone (TN), Samone (TO)"},
        {{"--estimate", "Roma (RM)", "--kw", "7"},
         2,
         "soffiora: potenza non valida per --kw: \"7\" (scegli 1, 2 o 3)",
         ""},
        {{"--estimate", "Roma (RM)", "--quantity", "-2"},
         2,
         "soffiora: quantità non valida per --quantity: \"-2\" (un numero intero maggiore di "
         "zero)",
         ""},
        {{"--estimate", "Roma (RM)", "--format", "yaml"},
         2,
         "soffiora: formato non valido per --format: \"yaml\" (scegli text, json, csv o pdf)",
         ""},
        {{"--estimate", "Roma (RM)", "--format", "pdf"},
         2,
         "soffiora: il formato pdf va scritto in un file: aggiungi --output FILE",
         ""},
        {{"--rank", "--province", "ZZ"}, 2, "soffiora: provincia non trovata: \"ZZ\"", ""},
        {{"--rank", "--region", "Lazo"},
         2,
         "soffiora: regione non trovata: \"Lazo\"",
         "Forse: Lazio"},
        {{"--rank", "--top", "-3"},
         2,
         "soffiora: numero non valido per --top: \"-3\" (un numero intero maggiore di zero)",
         ""},
        {{"--rank", "--top", ""},
         2,
         "soffiora: numero non valido per --top: \"\" (un numero intero maggiore di zero)",
         ""},
        {{"--rank", "--province", "NU", "--region", "Lazio"},
         1,
         "soffiora: nessuna località da elencare con --region \"Lazio\" e --province \"NU\"",
         ""},
        {{"--frobnicate"}, 2, "soffiora: opzione sconosciuta: \"--frobnicate\"", help},
        {{"--estimate", "Roma (RM)", "--colour"},
         2,
         "soffiora: opzione sconosciuta: \"--colour\"",
         help},
        {{"-estimate", "Roma (RM)"}, 2, "soffiora: opzione sconosciuta: \"-estimate\"", help},
        {{"Roma (RM)"}, 2, "soffiora: argomento inatteso: \"Roma (RM)\"", help},
        {{"--estimate", "Roma (RM)", "--rank"},
         2,
         "soffiora: usa --estimate oppure --rank, non entrambi",
         help},
        {{"--estimate", "Roma (RM)", "--top", "3"},
         2,
         "soffiora: l'opzione --top vale solo con --rank",
         help},
        {{"--kw", "2"}, 2, "soffiora: l'opzione --kw vale solo con --estimate, --rank o --compare", help},
        {{"--compare", "Roma (RM)", "Desulo (NU)", "Bari (BA)", "Bra (CN)", "Alba (CN)",
          "Asti (AT)", "Nuoro (NU)"},
         2,
         "soffiora: troppe località per --compare: 7 (al massimo 6)",
         ""},
        // The terminal gets the escapes, never the control characters.
        {{"--estimate", "Roma\x1b]2;titolo\x07\n(RM)"},
         2,
         "soffiora: località non trovata: \"Roma\\x1B]2;titolo\\x07\\n(RM)\"",
         "Usa \"soffiora --rank\" per l'elenco delle località."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = run_program(c.arguments);
        EXPECT_EQ(run.status, c.status);
        const QStringList lines = run.err.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), c.hint.isEmpty() ? 2 : 3) << run.err.toStdString();
        EXPECT_EQ(lines[0], c.message);
        EXPECT_EQ(lines[1], c.hint);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(has_control_characters(QString(run.err).remove(QLatin1Char('\n'))));
    }
    for (const char* option : {"--estimate", "--kw", "--quantity", "--format", "--region",
                               "--province", "--top", "--output"}) {
        const ProgramRun missing = run_program({"--rank", QString::fromLatin1(option)});
        EXPECT_EQ(missing.status, 2) << option;
        EXPECT_EQ(missing.err, QStringLiteral("soffiora: manca il valore dell'opzione %1\n%2\n")
                                   .arg(QLatin1String(option), help));
    }
}

// A text far longer than any label: the suggestion search does not compare it letter by letter
// with every label (its time is measured by bench_place_search), and the message quotes its
// beginning only.
TEST(CommandLine, AVeryLongPlaceIsAnsweredAndQuotedShort) {
    const QString place = QStringLiteral("Roma").repeated(32750);
    const ProgramRun run = run_program({"--estimate", place});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, QStringLiteral("soffiora: località non trovata: \"%1…\"\nUsa \"soffiora "
                                      "--rank\" per l'elenco delle località.\n")
                           .arg(place.left(100)));
}

TEST(CommandLine, HelpAndVersion) {
    const ProgramRun help = run_program({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, command_line_help());
    EXPECT_EQ(run_program({"-h"}).out, help.out);
    EXPECT_EQ(run_program({"--rank", "--help"}).out, help.out);
    const ProgramRun version = run_program({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("soffiora %1\n").arg(program_version()));
    EXPECT_EQ(run_program({"--estimate", "Roma (RM)", "--version"}).out, version.out);
}

// --lang en: the help, the mistakes and every output in English (the same as the commands give
// in process in English); the system's languages choose when --lang is not given; any other
// language is a usage mistake, said in the system's language.
RunOptions with_languages(const QString& languages) {
    RunOptions options;
    options.languages = languages;
    return options;
}

TEST(CommandLine, HelpAndMistakesInEnglish) {
    QString english_help;
    {
        const test::InEnglish english;
        english_help = command_line_help();
    }
    const ProgramRun help = run_program({"--lang", "en", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, english_help);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: soffiora"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("  --format FORMAT         text, json or csv;")))
        << help.out.toStdString();
    for (const QString& line : help.out.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 79) << line.toStdString();
    EXPECT_EQ(run_program({"--help"}, with_languages(QStringLiteral("en_GB:it"))).out,
              english_help);
    EXPECT_EQ(run_program({"--help"}, with_languages(QStringLiteral("de:en"))).out, english_help);
    EXPECT_EQ(run_program({"--help", "--lang", "it"}, with_languages(QStringLiteral("en"))).out,
              command_line_help());
    EXPECT_EQ(run_program({"--help"}, with_languages(QStringLiteral("de"))).out,
              command_line_help());

    const struct {
        QStringList arguments;
        QString languages;
        const char* err;
    } mistakes[] = {
        {{"--lang", "en", "--estimate", "roma", "--kw", "7"},
         {},
         "soffiora: invalid power for --kw: \"7\" (choose 1, 2 or 3)\n"},
        {{"--estimate", "Atlantide", "--lang=en"},
         {},
         "soffiora: place not found: \"Atlantide\"\nUse \"soffiora --rank\" for the list of "
         "places.\n"},
        {{"--lang", "en", "--frmat", "csv"},
         {},
         "soffiora: unknown option: \"--frmat\"\nUse \"soffiora --help\" for the list of "
         "options.\n"},
        {{"--lang", "xx"},
         {},
         "soffiora: lingua non valida per --lang: \"xx\" (scegli it o en)\nUsa \"soffiora "
         "--help\" per l'elenco delle opzioni.\n"},
        {{"--lang", "xx"},
         QStringLiteral("en"),
         "soffiora: invalid language for --lang: \"xx\" (choose it or en)\nUse \"soffiora "
         "--help\" for the list of options.\n"},
        {{"--lang"},
         {},
         "soffiora: manca il valore dell'opzione --lang\nUsa \"soffiora --help\" per l'elenco "
         "delle opzioni.\n"},
    };
    for (const auto& m : mistakes) {
        SCOPED_TRACE(m.arguments.join(' ').toStdString());
        const ProgramRun run = run_program(m.arguments, with_languages(m.languages));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, QString::fromUtf8(m.err));
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CommandLine, OutputsInEnglish) {
    const struct {
        QStringList arguments;
        std::function<CommandResult()> in_process;
        std::vector<const char*> holds; // in the English output
    } cases[] = {
        {{"--estimate", "Roma (RM)"},
         [] {
             return run_estimate(shipped_table(), {"Roma (RM)", "2", "1", "text"});
         },
         {"Production from estimates table: 7,508 kWh/year", "Expected production: 5,256 kWh/year",
          "Speed       Jan  Feb"}},
        {{"--estimate", "Roma (RM)", "--format", "csv", "--quantity", "1000"},
         [] {
             return run_estimate(shipped_table(), {"Roma (RM)", "2", "1000", "csv"});
         },
         {"Item,Value\r\n", "Latitude,41.89193\r\n", "Quantity,1000\r\n",
          "Gross production (kWh/year),7508000\r\n", "Speed,Jan,Feb,"}},
        {{"--estimate", "Roma (RM)", "--format", "json"},
         [] {
             return run_estimate(shipped_table(), {"Roma (RM)", "2", "1", "json"});
         },
         {"\"expected_kwh\": 5256"}},
        {{"--rank", "--province", "Nuoro", "--top", "2", "--format", "csv"},
         [] {
             return run_rank(shipped_table(), {{}, "NU", "2", "2", "csv"});
         },
         {"Rank,Place,Province,Region,Turbine 2 kW (kWh/year),Expected production (kWh/year),"
          "Solar 2 kWp (kWh/year)\r\n"}},
        {{"--compare", "Desulo (NU)", "Cagliari (CA)"},
         [] {
             return run_compare(shipped_table(), {{"Desulo (NU)", "Cagliari (CA)"}});
         },
         {"Place  ", "Mean wind speed (km/h)", "* the best value of the row"}},
        {{"--compare", "Desulo (NU)", "Cagliari (CA)", "--format", "csv"},
         [] {
             return run_compare(shipped_table(),
                                {{"Desulo (NU)", "Cagliari (CA)"}, "2", "1", "csv"});
         },
         {"Place,Desulo (NU),Cagliari (CA)\r\n", "Item,Best value\r\n", "\r\nJan,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = run_program(QStringList{"--lang", "en"} + c.arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        QString expected;
        {
            const test::InEnglish english;
            expected = c.in_process().out;
        }
        EXPECT_EQ(run.out, expected);
        for (const char* text : c.holds)
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
        // Not a word of Italian is left where English is asked for, but the places' names.
        for (const char* italian : {"Produzione", "Località", "Voce", "kWh/anno", "Gen,"})
            EXPECT_FALSE(run.out.contains(QString::fromUtf8(italian))) << italian;
    }
    // The JSON has no words: the same in both languages.
    EXPECT_EQ(run_program({"--lang", "en", "--estimate", "roma", "--format", "json"}).out,
              run_program({"--estimate", "roma", "--format", "json"}).out);
}

// The English report and comparison: the window's pages in English, the same as in process.
TEST(CommandLine, PdfsInEnglish) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString report = folder.filePath(QStringLiteral("report.pdf"));
    const QString comparison = folder.filePath(QStringLiteral("comparison.pdf"));
    ASSERT_EQ(run_program({"--lang", "en", "--estimate", "roma", "--kw", "3", "--quantity", "2",
                           "--format", "pdf", "--output", report})
                  .status,
              0);
    ASSERT_EQ(run_program({"--lang", "en", "--compare", "Desulo (NU)", "roma", "--format", "pdf",
                           "--output", comparison})
                  .status,
              0);
    const PdfReading written = read_pdf(report);
    for (const char* text :
         {"Wind and solar production estimate", "Expected production:", "kWh/year", "Wind turbine",
          "Offline (Estimates)", "Days per month by wind speed range", "Coordinates: 41.89193° N"})
        EXPECT_TRUE(written.text.contains(QString::fromUtf8(text))) << text;
    for (const char* text : {"Produzione", "Coordinate:", "kWh/anno"})
        EXPECT_FALSE(written.text.contains(QString::fromUtf8(text))) << text;
    const PdfReading compared = read_pdf(comparison);
    for (const char* text :
         {"Comparison of places", "Expected wind production per month (kWh)", "Data sources:"})
        EXPECT_TRUE(compared.text.contains(QString::fromUtf8(text))) << text;

    install_fonts(QStringLiteral(SOFFIORA_DATA_DIR));
    set_program_folder(SOFFIORA_DATA_DIR);
    const QString in_process = folder.filePath(QStringLiteral("finestra.pdf"));
    QString failure;
    {
        const test::InEnglish english;
        failure = write_estimate_file(
            offline_estimate("Roma (RM)", shipped_table().at("Roma (RM)"), 3, 2), OutputFormat::pdf,
            in_process);
    }
    set_program_folder(".");
    ASSERT_EQ(failure, QString());
    EXPECT_TRUE(written == read_pdf(in_process));
}

// The help's examples, run as they are written (in a folder of their own, for their files).
TEST(CommandLine, HelpExamplesRun) {
    const QString help = command_line_help();
    const QString examples =
        help.section(QStringLiteral("Esempi:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    const QStringList lines = examples.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const QString command = line.trimmed();
        ASSERT_TRUE(command.startsWith(QStringLiteral("soffiora ")));
        const ProgramRun run = run_program(
            {}, through_shell(QStringLiteral("\"$0\" ") + command.mid(9), folder.path()));
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QRegularExpressionMatch output =
            QRegularExpression(QStringLiteral("--output (\\S+)")).match(command);
        if (output.hasMatch())
            EXPECT_GT(QFileInfo(folder.filePath(output.captured(1))).size(), 100);
        else
            EXPECT_FALSE(run.out.isEmpty());
    }
}

// --output: every format to a file, whole or not at all; a CSV file starts with the byte-order
// mark the window's CSV has, a CSV on the standard output does not.
TEST(CommandLine, OutputGoesToAFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        QStringList arguments;
        bool mark;
    };
    const Case cases[] = {
        {{"--estimate", "Roma (RM)"}, false},
        {{"--estimate", "Roma (RM)", "--format", "json"}, false},
        {{"--estimate", "Roma (RM)", "--format", "csv", "--quantity", "4"}, true},
        {{"--rank", "--region", "Molise"}, false},
        {{"--rank", "--format", "json", "--top", "4"}, false},
        {{"--rank", "--format", "CSV", "--province", "RM"}, true},
        {{"--compare", "Roma (RM)", "Desulo (NU)"}, false},
        {{"--compare", "Roma (RM)", "Desulo (NU)", "--format", "json"}, false},
        {{"--compare", "Roma (RM)", "Desulo (NU)", "--format", "csv", "--kw", "3"}, true},
    };
    const QString path = folder.filePath(QStringLiteral("uscita"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QFile::remove(path);
        const ProgramRun to_stdout = run_program(c.arguments);
        ASSERT_EQ(to_stdout.status, 0);
        EXPECT_FALSE(to_stdout.out_bytes.startsWith(CSV_BYTE_ORDER_MARK));
        const ProgramRun to_file = run_program(c.arguments + QStringList{"--output", path});
        ASSERT_EQ(to_file.status, 0) << to_file.err.toStdString();
        EXPECT_TRUE(to_file.out.isEmpty());
        EXPECT_TRUE(to_file.err.isEmpty()) << to_file.err.toStdString();
        EXPECT_EQ(read_file(path),
                  (c.mark ? QByteArray(CSV_BYTE_ORDER_MARK) : QByteArray()) + to_stdout.out_bytes);
    }
    // The window's CSV of the same estimate, byte for byte.
    const ReportData data = offline_estimate("Roma (RM)", shipped_table().at("Roma (RM)"), 2, 4);
    const QString window_csv = folder.filePath(QStringLiteral("finestra.csv"));
    ASSERT_EQ(write_estimate_file(data, OutputFormat::csv, window_csv), QString());
    ASSERT_EQ(run_program({"--estimate", "Roma (RM)", "--format", "csv", "--quantity", "4",
                           "--output", path})
                  .status,
              0);
    EXPECT_EQ(read_file(path), read_file(window_csv));

    // A folder that is not there: the message names the file, nothing is written.
    const QString nowhere = folder.filePath(QStringLiteral("manca/uscita.txt"));
    const ProgramRun failed = run_program({"--estimate", "Roma (RM)", "--output", nowhere});
    EXPECT_EQ(failed.status, 1);
    // Why, in Italian: the system's own English message is no text of the program.
    EXPECT_EQ(failed.err,
              QStringLiteral("soffiora: errore di scrittura: \"%1\": la cartella %2 non esiste\n")
                  .arg(nowhere, QDir::toNativeSeparators(folder.filePath(QStringLiteral("manca")))))
        << failed.err.toStdString();
    EXPECT_EQ(failed.err.count(QLatin1Char('\n')), 1);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // A mistake writes nothing either, not even an empty file.
    EXPECT_EQ(run_program({"--estimate", "Rmoa", "--output", nowhere}).status, 2);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

// The PDF report of the command line is the one the window's export writes for the same
// estimate: the same writer, the same fonts, without a display.
TEST(CommandLine, PdfReportIsTheWindowsReport) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Report_Roma (RM).pdf"));
    const ProgramRun run = run_program({"--estimate", "roma", "--kw", "3", "--quantity", "2",
                                        "--format", "pdf", "--output", path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString(); // no word from the platform

    install_fonts(QStringLiteral(SOFFIORA_DATA_DIR));
    set_program_folder(SOFFIORA_DATA_DIR);
    const QString in_process = folder.filePath(QStringLiteral("finestra.pdf"));
    const QString failure =
        write_estimate_file(offline_estimate("Roma (RM)", shipped_table().at("Roma (RM)"), 3, 2),
                            OutputFormat::pdf, in_process);
    set_program_folder(".");
    ASSERT_EQ(failure, QString());
    // The same text and the same page, pixel for pixel.
    const PdfReading written = read_pdf(path);
    EXPECT_TRUE(written.text.contains(QStringLiteral("Roma (RM)")));
    EXPECT_GT(written.page.size(), 1000);
    EXPECT_TRUE(written == read_pdf(in_process));
}

// The comparison's page: landscape, the places, the table's rows and the sources, the same as
// the window's export of the same places writes.
TEST(CommandLine, ComparisonPdfIsTheWindowsPage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("confronto.pdf"));
    const ProgramRun run = run_program({"--compare", "Desulo (NU)", "cagliari", "forli", "--kw",
                                        "3", "--format", "pdf", "--output", path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    install_fonts(QStringLiteral(SOFFIORA_DATA_DIR));
    set_program_folder(SOFFIORA_DATA_DIR);
    std::vector<ReportData> places;
    for (const char* label : {"Desulo (NU)", "Cagliari (CA)", "Forlì (FC)"})
        places.push_back(offline_estimate(label, shipped_table().at(label), 3, 1));
    const Comparison comparison = compare_places(places);
    const QString in_process = folder.filePath(QStringLiteral("finestra.pdf"));
    const QString failure = write_comparison_pdf(comparison, in_process);
    set_program_folder(".");
    ASSERT_EQ(failure, QString());
    const PdfReading written = read_pdf(path);
    for (const QString& part :
         {QStringLiteral("Confronto tra località"), QStringLiteral("Desulo (NU)"),
          QStringLiteral("Forlì (FC)"), QStringLiteral("Produzione eolica attesa (kWh/anno)"),
          QStringLiteral("Velocità media del vento (km/h)"), QStringLiteral("Rosa dei venti"),
          QStringLiteral("Fonti dei dati"), kwh_text(places[0].wind_expected)})
        EXPECT_TRUE(written.text.contains(part)) << part.toStdString();
    // A landscape page: the grey image's header gives its width, then its height.
    const QList<QByteArray> header = written.page.left(32).split('\n');
    ASSERT_GE(header.size(), 2);
    const QList<QByteArray> size = header[1].split(' ');
    ASSERT_EQ(size.size(), 2);
    EXPECT_GT(size[0].toInt(), size[1].toInt());
    EXPECT_TRUE(written == read_pdf(in_process));
}

// The program linked into a folder of its own beside the build, whose table a test writes.
class ProgramWithTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_EQ(::link(SOFFIORA_EXECUTABLE, program().toLocal8Bit().constData()), 0);
    }
    QString program() const { return folder_.filePath(QStringLiteral("soffiora")); }
    QString table() const { return folder_.filePath(QStringLiteral("comuni_italia.csv")); }
    void write_table(const QByteArray& rows) {
        QFile file(table());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n" + rows);
    }
    ProgramRun run(const QStringList& arguments, const QString& shell = {}) {
        RunOptions options = through_shell(shell);
        options.program = program();
        options.data_home = folder_.path();
        return run_program(arguments, options);
    }
    QByteArray debug_log() const {
        return read_file(QDir(folder_.path())
                             .filePath(ORGANIZATION_NAME + QStringLiteral("/") + APPLICATION_NAME +
                                       QStringLiteral("/debug_log.txt")));
    }

    QTemporaryDir folder_{QFileInfo(QStringLiteral(SOFFIORA_EXECUTABLE)).absolutePath() +
                          QStringLiteral("/table-test-XXXXXX")};
};

TEST_F(ProgramWithTable, TableThatIsNoFileIsTheMissingTableWithItsFolderAndReason) {
    for (const NotAFileCase& c : not_a_file_tables()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(make_not_a_file(c, table()));
        for (const QStringList& arguments :
             {QStringList{"--rank"}, QStringList{"--estimate", "Roma (RM)"}}) {
            const ProgramRun r = run(arguments);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(
                r.err,
                QStringLiteral("soffiora: file dati non trovati nella cartella \"%1\" (%2)\n%3\n")
                    .arg(folder_.path(), NOT_A_FILE_REASON,
                         problem_text(Problem::no_data).section(QLatin1Char('\n'), 1)));
            EXPECT_TRUE(r.out.isEmpty());
        }
    }
}

TEST_F(ProgramWithTable, RowsNotReadAreOneWarningAndNamedInTheLog) {
    write_table("Alba;CN;Piemonte;3100;6200;9300\n"
                "\"Bra;CN;Piemonte;2900;5800;8700\n"
                "Cuneo;CN;Piemonte;3000;6000;9000\n");
    // The stray quote costs its own row, and only that one.
    const ProgramRun r = run({"--rank"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, QStringLiteral("soffiora: 1 riga del file dati non letta (vedi registro)\n"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Cuneo (CN)"))) << r.out.toStdString();
    // The window's debug log.
    const QByteArray entries = debug_log();
    EXPECT_TRUE(entries.contains("comuni_italia.csv, line 3: not read: a quote opens and never"));
    EXPECT_FALSE(entries.contains("line 4"));
}

// A table that is there with its columns but without a place is said to be empty.
TEST_F(ProgramWithTable, EmptyTableIsSaidToBeEmpty) {
    write_table("");
    const ProgramRun r = run({"--rank"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("soffiora: file dati vuoto: nessuna località letta nella "
                                    "cartella \"%1\"\n%2\n")
                         .arg(folder_.path(),
                              problem_text(Problem::empty_data).section(QLatin1Char('\n'), 1)));
}

// What --output names is written as it is: a device or a pipe straight, the standard output as
// it stands (appended to when it appends), a name byte for byte; anything else refused.
TEST_F(ProgramWithTable, OutputIsWhatItNames) {
    write_table("Alba;CN;Piemonte;3100;6200;9300\nBra;CN;Piemonte;2900;5800;8700\n");
    const QByteArray ranking = run({"--rank", "--format", "csv"}).out_bytes;
    const QByteArray file = QByteArray(CSV_BYTE_ORDER_MARK) + ranking;
    ASSERT_FALSE(ranking.isEmpty());
    const QString log = folder_.filePath(QStringLiteral("log.txt"));
    struct Case {
        const char* name;
        QString shell;
        QString output;
        QByteArray piped; // what the pipe's reader or the log gets
    };
    const Case cases[] = {
        {"standard output into a log",
         QStringLiteral("echo before > log.txt; \"$0\" \"$@\" >> log.txt; cat log.txt"),
         QStringLiteral("/dev/stdout"), "before\n" + file},
        {"dash into a log", QStringLiteral("echo before > log.txt; \"$0\" \"$@\" >> log.txt; cat log.txt"),
         QStringLiteral("-"), "before\n" + file},
        {"standard output into a pipe", QStringLiteral("\"$0\" \"$@\" | cat"),
         QStringLiteral("/dev/stdout"), file},
        {"dash into a pipe", QStringLiteral("\"$0\" \"$@\" | cat"), QStringLiteral("-"), file},
        {"a named pipe, read by another program",
         QStringLiteral("mkfifo pipe; cat pipe & \"$0\" \"$@\"; s=$?; wait; exit $s"),
         QStringLiteral("pipe"), file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
        QFile::remove(folder_.filePath(QStringLiteral("pipe")));
        RunOptions options = through_shell(c.shell, folder_.path());
        options.program = program();
        options.data_home = folder_.path();
        const ProgramRun r = run_program({"--rank", "--format", "csv", "--output", c.output}, options);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out_bytes, c.piped);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    struct stat pipe_info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder_.filePath(QStringLiteral("pipe"))).constData(),
                     &pipe_info),
              0);
    EXPECT_TRUE(S_ISFIFO(pipe_info.st_mode)); // still the pipe it was

    // A folder is neither replaced nor written into.
    const QString folder = folder_.filePath(QStringLiteral("cartella"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const ProgramRun refused = run({"--rank", "--output", folder});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, QStringLiteral("soffiora: errore di scrittura: \"%1\": %2\n")
                               .arg(folder, QString::fromStdString(not_writable_kind())));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A name that is not UTF-8 is the file written, byte for byte: "\xff.csv", nothing else.
    RunOptions in_folder = through_shell(QStringLiteral("\"$0\" \"$@\" --output $'\\xff.csv'"),
                                         folder_.path());
    in_folder.program = program();
    in_folder.data_home = folder_.path();
    // The folder's names as the system has them (Qt lists no name that is not UTF-8).
    const auto names = [this] {
        std::set<QByteArray> found;
        if (DIR* dir = ::opendir(QFile::encodeName(folder_.path()).constData())) {
            while (const dirent* entry = ::readdir(dir))
                found.insert(QByteArray(entry->d_name));
            ::closedir(dir);
        }
        return found;
    };
    std::set<QByteArray> expected = names();
    const ProgramRun odd = run_program({"--rank", "--format", "csv"}, in_folder);
    EXPECT_EQ(odd.status, 0) << odd.err.toStdString();
    expected.insert("\xff.csv");
    EXPECT_EQ(names(), expected);
    const QByteArray odd_name = QFile::encodeName(folder_.path()) + "/\xff.csv";
    struct stat info {};
    EXPECT_EQ(::stat(odd_name.constData(), &info), 0);
    EXPECT_EQ(qint64(info.st_size), file.size());
    ::unlink(odd_name.constData()); // out of the reach of the folder's own removal
}

TEST(CommandLine, TopTooLargeIsSaidToBeTooLarge) {
    const ProgramRun r = run_program({"--rank", "--top", "99999999999999999999"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("soffiora: numero non valido per --top: "
                                    "\"99999999999999999999\" (troppo grande)\n"));
    // Within 64 bits, a number past the places is every place.
    EXPECT_EQ(run_program({"--rank", "--top", "9999999999999"}).out, run_program({"--rank"}).out);
}

// A table's names with line breaks and terminal commands in them are shown escaped.
TEST_F(ProgramWithTable, ControlCharactersInTheTableNeverReachTheTerminal) {
    write_table("\"Al\x1b[2Jba\";CN;\"Pie\nmonte\";3100;6200;9300\n");
    for (const QStringList& arguments :
         {QStringList{"--rank"}, QStringList{"--estimate", "al\x1b[2jba"},
          QStringList{"--estimate", "Al\x1b[2J"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun r = run(arguments);
        EXPECT_TRUE(r.out.contains(QStringLiteral("Al\\x1B[2Jba")) ||
                    r.out.contains(QStringLiteral("Pie\\nmonte")) ||
                    r.err.contains(QStringLiteral("Al\\x1B[2Jba")))
            << r.out.toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QLatin1Char('\x1b')));
        EXPECT_FALSE(r.err.contains(QLatin1Char('\x1b')));
    }
}

// Writes that fail end with status 1 and say so; none is a silent success.
TEST_F(ProgramWithTable, FailedWritesAreSaid) {
    write_table("Alba;CN;Piemonte;3100;6200;9300\n"
                "Bra;CN;Piemonte\n"); // one row not read: the debug log is opened and written
    const QString written = QStringLiteral("soffiora: errore di scrittura: standard output: ");
    struct Case {
        const char* name;
        QString shell;
        QStringList arguments;
    };
    const Case cases[] = {
        {"full disk", QStringLiteral("\"$0\" \"$@\" > /dev/full"), {"--rank"}},
        {"full disk, help", QStringLiteral("\"$0\" \"$@\" > /dev/full"), {"--help"}},
        {"closed output", QStringLiteral("\"$0\" \"$@\" >&-"), {"--estimate", "Alba (CN)"}},
        {"closed output, version", QStringLiteral("\"$0\" \"$@\" >&-"), {"--version"}},
        // SIGPIPE ignored, as some shells and services leave it: the write fails with EPIPE. The
        // pipe's reading end is closed before the program starts.
        {"closed pipe",
         QStringLiteral("f=$(mktemp -u); mkfifo \"$f\"; exec 3<>\"$f\" 4>\"$f\" 3<&-; rm \"$f\"; "
                        "trap '' PIPE; \"$0\" \"$@\" >&4"),
         {"--estimate", "Alba (CN)", "--format", "json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run(c.arguments, c.shell);
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(written)) << r.err.toStdString();
    }
    // A closed standard output is no matter when the output goes to a file.
    const QString file = folder_.filePath(QStringLiteral("stima.txt"));
    const ProgramRun to_file =
        run({"--estimate", "Alba (CN)", "--output", file}, QStringLiteral("\"$0\" \"$@\" >&-"));
    EXPECT_EQ(to_file.status, 0) << to_file.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(read_file(file)), run({"--estimate", "Alba (CN)"}).out);
}

} // namespace
} // namespace soffiora::testing
