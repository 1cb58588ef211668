// The data builder on a one-place source table: a name is read in the source's own code page, and
// a text that would carry a control character into the shipped files stops the builder instead.

#include "common/case_names.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

struct ToolCase {
    const char* name;
    const char* source_name; // UTF-8, as the source holds it
    const char* written;     // the table's name, or nullptr when the builder must stop first
    const char* message;     // what the builder says when it stops
};

class BuildDataTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(BuildDataTool, ReadsTheSourcesCodePageAndStopsOnAControlCharacter) {
#ifndef SOFFIORA_BUILD_DATA_TOOL
    GTEST_SKIP() << "the data builder is not part of this build";
#else
    const ToolCase& c = GetParam();
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("sources")));
    QFile source(data.filePath(QStringLiteral("sources/comuni_geo.csv")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("country,name,istat,province,region,lat,lon,elev_m_approx,coast_km\n");
    source.write(QByteArray("IT,") + c.source_name +
                 ",031019,GO,Friuli-Venezia Giulia,45.98088,13.58875,131,25.1\n");
    source.close();

    QProcess tool;
    tool.start(QStringLiteral(SOFFIORA_BUILD_DATA_TOOL), {data.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString errors = QString::fromUtf8(tool.readAllStandardError());
    // The maps' sources are missing here, so the builder always stops: after the table when the
    // names are good, before it otherwise.
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
    QFile table(data.filePath(QStringLiteral("comuni_italia.csv")));
    if (!c.written) {
        EXPECT_FALSE(table.exists());
        return;
    }
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = table.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1].left(lines[1].indexOf(';')).toStdString(), c.written);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildDataTool,
    ::testing::Values(
        // U+008A and U+009E are the Windows-1252 bytes of Š and ž kept as Latin-1 characters.
        ToolCase{"windows_1252_letters", "San Floriano del Collio-\u008Ateverjan Nabre\u009Eina",
                 "San Floriano del Collio-Števerjan Nabrežina", "italy_regions.geojson"},
        ToolCase{"latin1_letters", "Agliè Forlì", "Agliè Forlì", "italy_regions.geojson"},
        ToolCase{"byte_windows_1252_leaves_undefined", "Bad\u0081name", nullptr,
                 "byte 0x81 at offset 72 is not Windows-1252"},
        ToolCase{"control_character", "Bad\u0001name", nullptr,
                 "the text \"Bad<U+0001>name\" holds a control character"},
        ToolCase{"tab", "Bad\tname", nullptr,
                 "the text \"Bad<U+0009>name\" holds a control character"}),
    soffiora::testing::CaseName());

} // namespace
