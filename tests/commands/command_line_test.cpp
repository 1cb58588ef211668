// The built program run as a user runs it from a shell: no display, no QT_QPA_PLATFORM, the
// shipped table beside it. Its output is the in-process commands' output, and every wrong
// argument ends with a message and status 2 before any window could start.

#include "app/shell_rules.h"
#include "commands/estimate_command.h"
#include "commands/installation.h"
#include "estimate/estimate_rules.h"
#include "commands/qt_print.h"
#include "commands/shipped_table.h"
#include "common/test_support.h"
#include "model/locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace soffiora::testing {
namespace {

struct ProgramRun {
    int status = -1;
    QString out, err;
};

// `program`: the built program, or a link to it in a folder of its own (its table beside it);
// `data_home`: where its debug log goes, when not the user's own.
ProgramRun run_program(const QStringList& arguments, bool debug_plugins = false,
                       const QString& program = QStringLiteral(SOFFIORA_EXECUTABLE),
                       const QString& data_home = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!data_home.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), data_home);
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    // Qt then names every plugin it looks for: a GUI platform would show here.
    if (debug_plugins)
        env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = run_program(c.arguments, true);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const CommandResult expected = run_estimate(shipped_table(), c.request);
        ASSERT_EQ(expected.exit_code, 0);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_FALSE(run.err.contains(QStringLiteral("platforms"))) << run.err.toStdString();
    }
}

TEST(CommandLine, RanksWithoutADisplay) {
    const ProgramRun run = run_program(
        {"--rank", "--region", "Puglia", "--kw", "1", "--top", "10", "--format", "csv"}, true);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, run_rank(shipped_table(), {"Puglia", "", "1", "10", "csv"}).out);
    EXPECT_EQ(run.out.count(QStringLiteral("\r\n")), 11);
    EXPECT_FALSE(run.err.contains(QStringLiteral("platforms"))) << run.err.toStdString();

    const ProgramRun all = run_program({"--rank"});
    ASSERT_EQ(all.status, 0);
    EXPECT_EQ(all.out.count(QLatin1Char('\n')), 7907); // the heading and every place
}

TEST(CommandLine, WrongArgumentsEndWithStatusTwo) {
    struct Case {
        QStringList arguments;
        int status;
        QString message; // the first line of the standard error
    };
    const Case cases[] = {
        {{"--estimate", "Roma"}, 2, "Località non trovata: 'Roma'. Forse: Roma (RM)"},
        {{"--estimate", "Roma (RM)", "--kw", "7"},
         2,
         "Potenza della turbina non valida: '7'. Scegli 1, 2 o 3 (kW)."},
        {{"--estimate", "Roma (RM)", "--quantity", "0"},
         2,
         "Inserisci una quantità valida maggiore di zero."},
        {{"--estimate", "Roma (RM)", "--format", "yaml"},
         2,
         "Formato non valido: 'yaml'. Scegli text, json o csv."},
        {{"--rank", "--province", "ZZ"}, 2, "Provincia non trovata: 'ZZ'."},
        {{"--rank", "--top", "-3"},
         2,
         "Numero di località non valido: '-3'. Inserisci un numero intero maggiore di zero."},
        // Without an estimate the arguments are the window's, read by its own command line.
        {{"--frobnicate"}, 2, "soffiora: opzione sconosciuta \"--frobnicate\"."},
        {{"--estimate", "Roma (RM)", "--colour"}, 2, "Opzione sconosciuta: '--colour'."},
        {{"Roma (RM)"}, 2, "soffiora: argomento inatteso \"Roma (RM)\"."},
        {{"--estimate", "Roma (RM)", "--rank"}, 2, "Usa --estimate oppure --rank, non entrambi."},
        {{"--estimate", "Roma (RM)", "--top", "3"}, 2, "L'opzione --top vale solo con --rank."},
        {{"--rank", "--quantity", "3"}, 2, "L'opzione --quantity vale solo con --estimate."},
        {{"--kw", "2"}, 2, "L'opzione --kw vale solo con --estimate o --rank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = run_program(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.section(QLatin1Char('\n'), 0, 0), c.message) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    for (const char* option :
         {"--estimate", "--kw", "--quantity", "--format", "--region", "--province", "--top"}) {
        const ProgramRun missing = run_program({"--rank", QString::fromLatin1(option)});
        EXPECT_EQ(missing.status, 2) << option;
        EXPECT_EQ(missing.err.section('\n', 0, 0),
                  QStringLiteral("Manca il valore dell'opzione %1.").arg(QLatin1String(option)));
    }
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

    QTemporaryDir folder_{QFileInfo(QStringLiteral(SOFFIORA_EXECUTABLE)).absolutePath() +
                          QStringLiteral("/table-test-XXXXXX")};
};

TEST_F(ProgramWithTable, TableThatIsNoFileIsTheMissingTableWithItsReason) {
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"folder", [](const QString& path) { return QDir().mkdir(path); }},
        {"pipe",
         [](const QString& path) { return ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0; }},
        {"endless device",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(table()).removeRecursively();
        QFile::remove(table());
        ASSERT_TRUE(c.make(table()));
        for (const QStringList& arguments :
             {QStringList{"--rank"}, QStringList{"--estimate", "Roma (RM)"}}) {
            const ProgramRun run = run_program(arguments, false, program(), folder_.path());
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, NO_DATA_MESSAGE +
                                   QStringLiteral("\ncomuni_italia.csv: non è un file normale\n"));
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}

TEST_F(ProgramWithTable, RowsNotReadAreOneWarningAndNamedInTheLog) {
    QFile file(table());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("luogo;provincia;regione;kwh_1kw_annui;kwh_2kw_annui;kwh_3kw_annui\n"
               "Alba;CN;Piemonte;3100;6200;9300\n"
               "\"Bra;CN;Piemonte;2900;5800;8700\n"
               "Cuneo;CN;Piemonte;3000;6000;9000\n");
    file.close();
    const ProgramRun run = run_program({"--rank"}, false, program(), folder_.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              QStringLiteral("soffiora: 2 righe del file dati non lette (vedi registro)\n"));
    // The window's debug log.
    QFile log(QDir(folder_.path())
                  .filePath(ORGANIZATION_NAME + QStringLiteral("/") + APPLICATION_NAME +
                            QStringLiteral("/debug_log.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray entries = log.readAll();
    EXPECT_TRUE(entries.contains("comuni_italia.csv, line 3: a quote opens and never closes"));
    EXPECT_TRUE(entries.contains("comuni_italia.csv, line 4: not read"));
}

TEST(CommandLine, HelpAndVersion) {
    const ProgramRun help = run_program({"--help"});
    EXPECT_EQ(help.status, 0);
    // The window's help, which names the two estimate commands too.
    for (const char* part : {"--estimate", "--rank", "--offline"})
        EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part;
    EXPECT_EQ(run_program({"-h"}).out, help.out);
    // Each estimate command's own help.
    EXPECT_EQ(run_program({"--rank", "--help"}).out, command_line_help());
    const ProgramRun version = run_program({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("soffiora "))) << version.out.toStdString();
}

} // namespace
} // namespace soffiora::testing
