// Settings that last: what the window saves as the user changes it, what a restart restores, and
// files that must not be trusted (damaged, someone else's, a place gone from the table).
#include "app/settings.h"
#include "app/shell_rules.h"
#include "app_test_support.h"
#include "common/table_cases.h"
#include "online/debug_log.h"
#include "online/endpoints.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

using namespace soffiora;
using soffiora::testing::AppWindowTest;
using soffiora::testing::make_not_a_file;
using soffiora::testing::not_a_file_tables;
using soffiora::testing::NotAFileCase;
using soffiora::testing::wait_until;

namespace {

const QString TORINO = QStringLiteral("Torino (TO)");

class Settings : public AppWindowTest {
protected:
    void TearDown() override {
        set_offline_only(false);
        AppWindowTest::TearDown();
    }
    // The window closed and started again on the same folders, as the next run would.
    void restart() {
        window->close();
        window.reset();
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    }
    void write_settings_file(const QByteArray& bytes) {
        QFile file(settings_file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString debug_log() const {
        QFile file(debug_log_path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The first start's state: the online places, no result.
    void expect_first_start() {
        EXPECT_EQ(window->session().selected_country.get(), Country::online);
        EXPECT_EQ(window->exportable_result(), nullptr);
        EXPECT_EQ(window->input_panel().turbine_kw(), 2);
        EXPECT_EQ(window->input_panel().quantity(), QStringLiteral("1"));
        EXPECT_TRUE(window->session().dark_theme());
    }
};

TEST_F(Settings, EveryItemIsSavedAsItChangesAndRestoredAtTheNextStart) {
    start_with_table();
    choose_country(Country::italy);
    window->places().choose_table_place(TORINO);
    window->input_panel().set_turbine_kw(3);
    window->input_panel().set_quantity(QStringLiteral("4"));
    window->input_panel().set_quantity(QStringLiteral("x")); // not valid: not saved
    window->toggle_theme();
    auto* notebook = window->map_area().notebook();
    notebook->setCurrentWidget(window->map_area().province_tab());
    window->analysis_panel().details_notebook()->setCurrentWidget(
        window->analysis_panel().tab(AnalysisTab::solar));
    window->map_area().wind_animation().animation_type_var().set(QStringLiteral("Punti"));
    window->map_area().wind_animation().animate_wind_var().set(false);
    window->show();
    window->setGeometry(QRect(10, 20, 700, 500));
    const QRect saved_geometry = window->normalGeometry();
    window->input_panel().set_quantity(QStringLiteral("4"));
    restart();

    EXPECT_EQ(window->session().selected_country.get(), Country::italy);
    EXPECT_EQ(window->session().location.get(), TORINO);
    ASSERT_NE(window->exportable_result(), nullptr); // its result at once
    EXPECT_EQ(window->exportable_result()->label, TORINO);
    EXPECT_EQ(window->exportable_result()->kw, 3);
    EXPECT_EQ(window->exportable_result()->quantity, 4);
    EXPECT_EQ(window->input_panel().turbine_kw(), 3);
    EXPECT_EQ(window->input_panel().quantity(), QStringLiteral("4"));
    EXPECT_FALSE(window->session().dark_theme());
    EXPECT_EQ(window->map_area().notebook()->currentWidget(), window->map_area().province_tab());
    EXPECT_EQ(window->analysis_panel().details_notebook()->currentWidget(),
              window->analysis_panel().tab(AnalysisTab::solar));
    EXPECT_EQ(window->map_area().wind_animation().animation_type_var().get(),
              QStringLiteral("Punti"));
    EXPECT_FALSE(window->map_area().wind_animation().animate_wind_var().get());
    EXPECT_FALSE(window->map_area().animate_check()->isChecked());
    // The size and place it had, fitted to the screen it opens on, its frame included.
    const QScreen* screen = QGuiApplication::screenAt(saved_geometry.center());
    ASSERT_NE(screen, nullptr);
    const QRect inside = window->geometry(), frame = window->frameGeometry();
    const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                           frame.right() - inside.right(), frame.bottom() - inside.bottom());
    QRect expected = fit_frame_to_screen(saved_geometry, margins, screen->availableGeometry(),
                                         window->minimumSize());
    // A screen smaller than the window's minimum (the test platform's): the minimum holds.
    expected.setSize(expected.size().expandedTo(window->minimumSize()));
    EXPECT_EQ(window->geometry(), expected);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Settings, TheFirstPlaceOfACountryIsSavedWithIt) {
    start_with_table();
    // The online places list Italy's until a search: the same label stays the place.
    const QString first = window->session().location.get();
    choose_country(Country::italy);
    ASSERT_EQ(window->session().location.get(), first);
    EXPECT_EQ(QSettings(settings_file(), QSettings::IniFormat)
                  .value(QStringLiteral("place/label"))
                  .toString(),
              first);
    restart();
    EXPECT_EQ(window->session().selected_country.get(), Country::italy);
    EXPECT_EQ(window->session().location.get(), first);
    ASSERT_NE(window->exportable_result(), nullptr);
}

TEST_F(Settings, APlaceFoundBySearchComesBackWithItsCountryAndMapTab) {
    // Under --offline the window starts in Italy: the country is never chosen in "Nazione".
    set_offline_only(true);
    start_with_table();
    ASSERT_EQ(window->session().selected_country.get(), Country::italy);
    QTest::keyClicks(window->input_panel().search_entry(), QStringLiteral("torino"));
    ASSERT_EQ(window->session().location.get(), TORINO);
    window->map_area().notebook()->setCurrentWidget(window->map_area().province_tab());
    restart();
    EXPECT_EQ(window->session().selected_country.get(), Country::italy);
    EXPECT_EQ(window->session().location.get(), TORINO);
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->label, TORINO);
    EXPECT_EQ(window->map_area().notebook()->currentWidget(), window->map_area().province_tab());
}

TEST_F(Settings, AnOnlineDataSourceDownloadsAgainExceptUnderOffline) {
    start_with_table();
    choose_country(Country::italy);
    window->places().choose_table_place(TORINO);
    window->input_panel().set_online_mode(true);
    restart();
    // The download was tried (the test's endpoints are closed: it fails and falls back).
    ASSERT_TRUE(wait_until([this] { return !messages.empty(); }));
    EXPECT_EQ(messages[0].title, QStringLiteral("Errore Connessione"));
    EXPECT_EQ(window->session().location.get(), TORINO);

    // With --offline the saved choice is not applied: no network, no warning.
    window->input_panel().set_online_mode(true); // saved again: the fall-back turned it off
    messages.clear();
    set_offline_only(true);
    restart();
    EXPECT_FALSE(window->input_panel().online_mode());
    EXPECT_EQ(window->session().location.get(), TORINO);
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Settings, AnOnlinePlaceIsDownloadedAgainAsANewChoiceWouldBe) {
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    {
        QSettings file(settings_file(), QSettings::IniFormat);
        file.setValue(QStringLiteral("format/version"), QStringLiteral("1"));
        file.setValue(QStringLiteral("place/country"), QStringLiteral("online"));
        file.setValue(QStringLiteral("place/kind"), QStringLiteral("online"));
        file.setValue(QStringLiteral("place/label"), QStringLiteral("Sydney (Australia)"));
        file.setValue(QStringLiteral("place/city"), QStringLiteral("Sydney"));
        file.setValue(QStringLiteral("place/country_name"), QStringLiteral("Australia"));
        file.setValue(QStringLiteral("place/iso2"), QStringLiteral("AU"));
        file.setValue(QStringLiteral("place/slug"), QStringLiteral("sydney_australia_2147714"));
        file.setValue(QStringLiteral("place/latitude"), QStringLiteral("-33.86785"));
        file.setValue(QStringLiteral("place/longitude"), QStringLiteral("151.20732"));
    }
    window = std::make_unique<WindProductionTool>(endpoints);
    ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    EXPECT_EQ(window->session().location.get(), QStringLiteral("Sydney (Australia)"));
    const auto it = window->session().online_locations.find("Sydney (Australia)");
    ASSERT_NE(it, window->session().online_locations.end());
    EXPECT_DOUBLE_EQ(*it->second.latitude, -33.86785);
    EXPECT_EQ(it->second.slug, "sydney_australia_2147714");
    // Closed endpoints: the download fails and the offline fall-back is shown with its warning.
    ASSERT_TRUE(wait_until([this] { return window->exportable_result() != nullptr; }));
    EXPECT_EQ(window->exportable_result()->label, QStringLiteral("Sydney (Australia)"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].title, QStringLiteral("Errore Connessione"));
}

// The country is kept by its settings id; a file of an earlier version kept the name shown in
// "Nazione", which is read as the same country and rewritten as the id.
TEST_F(Settings, TheCountryIsReadByItsIdAndAnOldFileByItsNameThenRewritten) {
    const struct {
        const char* name;
        const char* saved;
        Country country;
        const char* place;
    } cases[] = {
        {"new_italy", "italy", Country::italy, "Torino (TO)"},
        {"new_san_marino", "san_marino", Country::san_marino, "Acquaviva (RSM)"},
        {"new_vatican", "vatican", Country::vatican, "Vaticano (VC)"},
        {"old_italy", "Italia", Country::italy, "Torino (TO)"},
        {"old_san_marino", "San Marino", Country::san_marino, "Acquaviva (RSM)"},
        {"old_vatican", "Città del Vaticano", Country::vatican, "Vaticano (VC)"},
        {"old_online", "Altre località online", Country::online, nullptr},
    };
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        QFile::remove(settings_file());
        {
            QSettings file(settings_file(), QSettings::IniFormat);
            file.setValue(QStringLiteral("format/version"), QStringLiteral("1"));
            file.setValue(QStringLiteral("place/country"), QString::fromUtf8(c.saved));
            // The online places' first start is kept apart by a saved turbine size.
            file.setValue(QStringLiteral("estimate/turbine_kw"), QStringLiteral("3"));
            if (c.place) {
                file.setValue(QStringLiteral("place/kind"), QStringLiteral("table"));
                file.setValue(QStringLiteral("place/label"), QString::fromUtf8(c.place));
            }
        }
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
        EXPECT_EQ(window->session().selected_country.get(), c.country);
        EXPECT_EQ(window->input_panel().country_combo()->currentIndex(), country_index(c.country));
        if (c.place) {
            EXPECT_EQ(window->session().location.get(), QString::fromUtf8(c.place));
        }
        EXPECT_EQ(window->input_panel().turbine_kw(), 3);
        // Read once: the file now keeps the id.
        EXPECT_EQ(QSettings(settings_file(), QSettings::IniFormat)
                      .value(QStringLiteral("place/country"))
                      .toString(),
                  country_row(c.country).settings_id);
    }
    EXPECT_EQ(country_row(Country::italy).settings_id, QStringLiteral("italy"));
}

// Files that cannot be trusted: ignored as a whole with a line in the debug log, or value by
// value; never a crash or a blocked start.
struct BadFileCase {
    const char* name;
    QByteArray bytes;
    bool logged; // the whole file ignored, said in the debug log
};

class SettingsBadFile : public Settings, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SettingsBadFile, IsIgnoredAndTheStartIsAFirstStart) {
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    write_settings_file(GetParam().bytes);
    window = std::make_unique<WindProductionTool>(endpoints);
    ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    expect_first_start();
    if (GetParam().logged) {
        EXPECT_TRUE(debug_log().contains(QStringLiteral("ignored"))) << debug_log().toStdString();
    }
    // The next change is saved in a file of this program's own, which the next start reads.
    window->input_panel().set_turbine_kw(1);
    restart();
    EXPECT_EQ(window->input_panel().turbine_kw(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBadFile,
    ::testing::Values(
        BadFileCase{"binary_garbage", QByteArray("\x00\xff\xfe[[[\x01=\x02\n\xc3(", 13), true},
        BadFileCase{"json", QByteArray("{\"theme\": \"light\", \"kw\": 3}\n"), true},
        BadFileCase{"someone_elses_ini", QByteArray("[General]\ncolour=blue\nsize=3\n"), true},
        BadFileCase{"another_layout",
                    QByteArray("[format]\nversion=99\n[estimate]\nturbine_kw=3\n"), true},
        BadFileCase{"values_out_of_range",
                    QByteArray("[format]\nversion=1\n[place]\ncountry=Narnia\nkind=table\n"
                               "label=Torino (TO)\n[estimate]\nturbine_kw=7\nquantity=-3\n"
                               "online_data=maybe\n[view]\ntheme=blue\nmap_tab=moon\n"
                               "[window]\nx=1\ny=2\nwidth=-5\nheight=9\n"),
                    false}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(Settings, APlaceGoneFromTheTableFallsBackToTheFirstStart) {
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    write_settings_file("[format]\nversion=1\n[place]\ncountry=Italia\nkind=table\n"
                        "label=Atlantide (XX)\n[estimate]\nturbine_kw=3\n");
    window = std::make_unique<WindProductionTool>(endpoints);
    ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    EXPECT_EQ(window->session().selected_country.get(), Country::online);
    EXPECT_EQ(window->exportable_result(), nullptr);
    EXPECT_EQ(window->input_panel().turbine_kw(), 3); // the rest still holds
    EXPECT_TRUE(debug_log().contains(QStringLiteral("Atlantide (XX)")));
}

// A settings file that is no plain file (a pipe would block the window before it shows, a
// device would be read without end or replaced by the first write) is neither read nor written:
// the start is a first start, the debug log says why, and the thing stays what it was.
TEST_F(Settings, ASettingsFileThatIsNoFileIsNeitherReadNorWritten) {
    prepare({{QStringLiteral("comuni_small.csv"), QStringLiteral("comuni_italia.csv")}});
    for (const NotAFileCase& c : not_a_file_tables()) {
        SCOPED_TRACE(c.name);
        QFile::remove(debug_log_path());
        ASSERT_TRUE(make_not_a_file(c, settings_file()));
        const QFileInfo before(settings_file());
        window = std::make_unique<WindProductionTool>(endpoints);
        ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
        expect_first_start();
        EXPECT_TRUE(debug_log().contains(QStringLiteral("ignored: it is not a plain file")))
            << debug_log().toStdString();
        window->input_panel().set_turbine_kw(3);
        window->toggle_theme();
        reset_settings();
        window.reset();
        const QFileInfo after(settings_file());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(after.exists() || after.isSymLink());
        EXPECT_TRUE(debug_log().contains(QStringLiteral("not used: it is not a plain file")));
    }
}

// A saved place's texts with control characters, or far longer than any place's, were not
// written by this program: the place is not restored (and so goes into no log and no address).
TEST_F(Settings, ASavedPlaceWithImplausibleTextsIsNotRestored) {
    const QString online = QStringLiteral(
        "[format]\nversion=1\n[place]\nkind=online\nlabel=%1\ncity=%2\ncountry_name=Australia\n"
        "iso2=AU\nslug=sydney\nlatitude=-33.8\nlongitude=151.2\n[estimate]\nturbine_kw=3\n");
    struct Case {
        const char* name;
        QString label, city;
    };
    const Case cases[] = {
        {"escape in the label", QStringLiteral("Syd\\x1b[2Jney"), QStringLiteral("Sydney")},
        {"line break in the label", QStringLiteral("Sydney\\n[0] forged"), QStringLiteral("Sydney")},
        {"endless label", QString(100000, QLatin1Char('S')), QStringLiteral("Sydney")},
        {"tab in the city", QStringLiteral("Sydney"), QStringLiteral("Syd\\tney")},
    };
    prepare({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_settings_file(online.arg(c.label, c.city).toUtf8());
        const RememberedState state = read_remembered_state();
        EXPECT_FALSE(state.place.has_value());
        EXPECT_EQ(state.turbine_kw, 3); // the rest still holds
    }
    write_settings_file(online.arg(QStringLiteral("Sydney"), QStringLiteral("Sydney")).toUtf8());
    ASSERT_TRUE(read_remembered_state().place.has_value());
    EXPECT_EQ(read_remembered_state().place->label, QStringLiteral("Sydney"));
}

TEST_F(Settings, ResetMakesTheNextStartAFirstStart) {
    start_with_table();
    choose_country(Country::italy);
    window->input_panel().set_turbine_kw(3);
    window->toggle_theme();
    window.reset();
    reset_settings();
    EXPECT_FALSE(QFile::exists(settings_file()));
    window = std::make_unique<WindProductionTool>(endpoints);
    ASSERT_TRUE(wait_until([this] { return window->startup_complete(); }, 10000));
    expect_first_start();
}

// A saved window on the screen it opens on.
struct FitCase {
    const char* name;
    QRect saved, available;
    QRect expected;
};
class FitWindow : public ::testing::TestWithParam<FitCase> {};
TEST_P(FitWindow, StaysWhollyOnTheScreen) {
    EXPECT_EQ(fit_window_to_screen(GetParam().saved, GetParam().available, QSize(1150, 600)),
              GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FitWindow,
    ::testing::Values(
        FitCase{"fits", {100, 50, 1200, 700}, {0, 0, 1920, 1080}, {100, 50, 1200, 700}},
        FitCase{
            "off_the_right_edge", {1500, 50, 1200, 700}, {0, 0, 1920, 1080}, {720, 50, 1200, 700}},
        FitCase{"above_and_left", {-300, -40, 1200, 700}, {0, 30, 1920, 1050}, {0, 30, 1200, 700}},
        FitCase{"larger_than_a_laptop", {0, 0, 1920, 1080}, {0, 0, 1366, 740}, {0, 0, 1366, 740}},
        FitCase{"smaller_than_the_minimum",
                {10, 10, 300, 200},
                {0, 0, 1920, 1080},
                {10, 10, 1150, 600}},
        FitCase{"second_screen",
                {2000, 100, 1200, 700},
                {1920, 0, 1280, 1024},
                {2000, 100, 1200, 700}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The same with the window manager's frame around the inside (1 px borders, a 20 px title bar,
// a 5 px bottom edge): the frame is fitted, the inside given back.
struct FrameCase {
    const char* name;
    QRect inside, available;
    QRect expected;
};
class FitFrame : public ::testing::TestWithParam<FrameCase> {};
TEST_P(FitFrame, KeepsTheTitleBarOnTheScreen) {
    EXPECT_EQ(fit_frame_to_screen(GetParam().inside, QMargins(1, 20, 1, 5), GetParam().available,
                                  QSize(1150, 600)),
              GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FitFrame,
    ::testing::Values(
        FrameCase{"fits", {101, 70, 1200, 700}, {0, 0, 1920, 1080}, {101, 70, 1200, 700}},
        FrameCase{
            "as_large_as_the_screen", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {1, 20, 1364, 743}},
        FrameCase{
            "title_bar_above_the_screen", {1, 5, 1200, 700}, {0, 0, 1366, 768}, {1, 20, 1200, 700}},
        FrameCase{
            "below_a_top_panel", {50, 10, 1200, 650}, {0, 30, 1280, 690}, {50, 50, 1200, 650}},
        FrameCase{"off_the_right_and_bottom",
                  {500, 300, 1200, 650},
                  {0, 0, 1280, 720},
                  {79, 65, 1200, 650}},
        FrameCase{"screen_smaller_than_the_minimum_and_its_frame",
                  {0, 0, 1150, 600},
                  {0, 0, 1024, 600},
                  {1, 20, 1022, 575}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

} // namespace
