/*
 * Keeps the window's state between runs in an INI file handled by QSettings. Each access opens the
 * file anew through open_settings, which first checks that it is a plain file of bounded size. The
 * folder override is state these functions share, so it has to be set before the calls it is meant
 * for. Reading takes the items one by one, so a bad value leaves its own item absent and the
 * others stand. The remember functions go through settings_to_write, which starts a file of
 * another layout afresh. Numbers and flags are written as text, the form the readers parse.
 */
#include "app/settings.h"

#include "estimate/estimate_rules.h"
#include "model/outside_file.h"
#include "online/debug_log.h"
#include "online/search_results.h"
#include "session/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace soffiora {

// The tab's integer value is the index, so the names have to stay in the order of MapTab and a new
// tab needs a name here. The reference is to a static array and outlives the call.
const QString& map_tab_name(MapTab tab) {
    static const QString names[] = {QStringLiteral("regions"), QStringLiteral("provinces"),
                                    QStringLiteral("wind")};
    return names[int(tab)];
}

namespace {

// A static inside a function is constructed at its first use, so the order in which source files
// are initialised does not matter. Empty means the standard folder.
QString& settings_folder_override() {
    static QString folder;
    return folder;
}

const QString LAST_EXPORT_FOLDER_KEY = QStringLiteral("export/last_folder");
// Marks a file as this program's settings, in this layout.
const QString VERSION_KEY = QStringLiteral("format/version");
// Raising this makes read_remembered_state ignore files saved under the old number and
// settings_to_write clear them at the next write, the export folder excepted.
const QString VERSION = QStringLiteral("1");
const QString PLACE_KIND = QStringLiteral("place/kind");
const QString PLACE_LABEL = QStringLiteral("place/label");
const QString PLACE_CITY = QStringLiteral("place/city");
const QString PLACE_COUNTRY_NAME = QStringLiteral("place/country_name");
const QString PLACE_ISO2 = QStringLiteral("place/iso2");
const QString PLACE_SLUG = QStringLiteral("place/slug");
const QString PLACE_LATITUDE = QStringLiteral("place/latitude");
const QString PLACE_LONGITUDE = QStringLiteral("place/longitude");
const QString WINDOW_X = QStringLiteral("window/x");
const QString WINDOW_Y = QStringLiteral("window/y");
const QString WINDOW_WIDTH = QStringLiteral("window/width");
const QString WINDOW_HEIGHT = QStringLiteral("window/height");
const QString WINDOW_MAXIMIZED = QStringLiteral("window/maximized");

// The groups this program writes; a file with none of them is someone else's.
bool has_own_keys(const QSettings& settings) {
    // One key with a listed prefix is enough: "view/theme" counts, a bare "theme" does not. A file
    // holding only keys of a group missing from this list is ignored when read.
    for (const QString& key : settings.allKeys())
        for (const char* group : {"format/", "place/", "estimate/", "view/", "window/", "export/"})
            if (key.startsWith(QLatin1String(group)))
                return true;
    return false;
}

// A text value among the allowed ones.
std::optional<QString> one_of(const QSettings& settings, const QString& key,
                              const QStringList& allowed) {
    const QVariant value = settings.value(key);
    // An unquoted comma in an INI value makes QSettings return a string list, and a missing key
    // gives an invalid variant; the type test refuses both. The comparison is case-sensitive.
    if (value.typeId() != QMetaType::QString || !allowed.contains(value.toString()))
        return std::nullopt;
    return value.toString();
}

std::optional<bool> flag(const QSettings& settings, const QString& key) {
    // "1" or "True" gives none rather than false, so a caller can tell an unusable value from one
    // that is switched off.
    const auto text = one_of(settings, key, {QStringLiteral("true"), QStringLiteral("false")});
    return text ? std::optional<bool>(*text == QLatin1String("true")) : std::nullopt;
}

std::optional<int> whole(const QSettings& settings, const QString& key) {
    bool ok = false;
    const QVariant value = settings.value(key);
    // A missing key gives an empty text, which clears ok, as do "80.5" and a number too large for
    // an int.
    const int n = value.toString().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> real(const QSettings& settings, const QString& key, double limit) {
    bool ok = false;
    const double x = settings.value(key).toString().toDouble(&ok);
    return ok && std::isfinite(x) && std::abs(x) <= limit ? std::optional<double>(x) : std::nullopt;
}


// A place is given whole or not at all: one unusable part drops it, so a caller never gets an
// online place with half its coordinates.
std::optional<SavedPlace> read_place(const QSettings& settings) {
    const auto kind =
        one_of(settings, PLACE_KIND, {QStringLiteral("table"), QStringLiteral("online")});
    const QString label = settings.value(PLACE_LABEL).toString();
    if (!kind || label.trimmed().isEmpty() || !plausible_text(label))
        return std::nullopt;
    SavedPlace place;
    place.label = label;
    place.online = *kind == QLatin1String("online");
    // A table place needs its label only; the online fields keep their defaults even if the file
    // holds values for them.
    if (!place.online)
        return place;
    const auto lat = real(settings, PLACE_LATITUDE, 90);
    const auto lon = real(settings, PLACE_LONGITUDE, 180);
    if (!lat || !lon)
        return std::nullopt;
    place.latitude = *lat;
    place.longitude = *lon;
    place.city = settings.value(PLACE_CITY).toString();
    place.country_name = settings.value(PLACE_COUNTRY_NAME).toString();
    place.iso2 = settings.value(PLACE_ISO2).toString();
    place.slug = settings.value(PLACE_SLUG).toString();
    // A missing text reads as empty and passes this test, whereas the label above has to hold more
    // than spaces.
    for (const QString* text : {&place.city, &place.country_name, &place.iso2, &place.slug})
        if (!plausible_text(*text))
            return std::nullopt;
    return place;
}

// The country, kept by its settings id. A file of an earlier version kept the name the
// drop-down shows ("Italia"); that is read once and rewritten as the id.
std::optional<Country> read_country(QSettings& settings) {
    const QVariant value = settings.value(setting::COUNTRY);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // The id is tried first, so a file that already holds one is not written to here.
    if (const auto id = country_from_settings_id(value.toString()))
        return id;
    const auto shown = country_shown_as(value.toString());
    // A file that cannot be written still gives its country; the rewrite is left out and the name
    // is matched again at the next read.
    if (shown && settings.isWritable()) {
        settings.setValue(setting::COUNTRY, country_row(*shown).settings_id);
        settings.sync();
    }
    return shown;
}

// Why what bears the settings file's name is not used, or "" for a plain file or none: a pipe
// would block the window before it is shown, a device would be read without end or replaced by
// the first write.
QString settings_file_problem() {
    const FileRead file = check_outside_file(QFile::encodeName(settings_file()).toStdString(),
                                             MAX_SETTINGS_FILE_BYTES);
    // A missing file counts as no problem because the first write has to be able to create it.
    if (file.ok || file.missing || file.problem == FileProblem::unreadable)
        return {}; // QSettings says what keeps a plain file from being read
    return file.problem == FileProblem::too_large
               ? QStringLiteral("it is larger than %1 bytes").arg(MAX_SETTINGS_FILE_BYTES)
               : QStringLiteral("it is not a plain file");
}

} // namespace

// A text of a saved place as a place's texts can be: no control character (a line break, an
// escape) and no longer than MAX_SAVED_TEXT; anything else was not written by this program and
// would go on into the log, the search address and the window.
bool plausible_text(const QString& text) {
    // size() counts UTF-16 units, so a character beyond U+FFFF counts as two. A text of exactly
    // MAX_SAVED_TEXT units still passes.
    if (text.size() > MAX_SAVED_TEXT)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Refuses U+0000 to U+001F and U+007F to U+009F: a tab (U+0009) is refused, a no-break
        // space (U+00A0) passes.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            return false;
    }
    return true;
}

std::unique_ptr<QSettings> settings_to_write() {
    auto settings = open_settings();
    if (!settings)
        return nullptr;
    // A new file has no version, so it takes this branch too and gets its version here. A file
    // with version "2" would lose every key but the export folder.
    if (settings->status() != QSettings::NoError ||
        settings->value(VERSION_KEY).toString() != VERSION) {
        // Has to be read before clear(), which removes it with the rest.
        const QString folder = settings->value(LAST_EXPORT_FOLDER_KEY).toString();
        settings->clear();
        if (!folder.isEmpty() && settings->status() == QSettings::NoError)
            settings->setValue(LAST_EXPORT_FOLDER_KEY, folder);
        settings->setValue(VERSION_KEY, VERSION);
    }
    return settings;
}

QString settings_file() {
    // The override is looked up at each call, so a change takes effect at the next open; a
    // QSettings already open keeps its path.
    const QString folder = settings_folder_override().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               : settings_folder_override();
    return QDir(folder).filePath(SETTINGS_FILE_NAME);
}

void set_settings_folder(const QString& folder) {
    settings_folder_override() = folder;
}

std::unique_ptr<QSettings> open_settings() {
    // The check has to come before the QSettings object is made, since that object reads the file
    // itself.
    if (const QString why = settings_file_problem(); !why.isEmpty()) {
        log_msg(debug_log_path(), QStringLiteral("settings"),
                QStringLiteral("settings file %1 not used: %2").arg(settings_file(), why));
        return nullptr;
    }
    return std::make_unique<QSettings>(settings_file(), QSettings::IniFormat);
}

QString last_export_folder() {
    const auto settings = open_settings();
    const QString folder =
        settings ? settings->value(LAST_EXPORT_FOLDER_KEY).toString() : QString();
    // A folder that was removed, or whose name now belongs to a file, gives the same empty answer
    // as none saved.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void remember_export_folder(const QString& saved_file) {
    // For "/tmp/out/report.pdf" this is "/tmp/out"; a relative path is resolved against the
    // current directory.
    const QString folder = QFileInfo(saved_file).absolutePath();
    remember_value(LAST_EXPORT_FOLDER_KEY, folder);
}

RememberedState read_remembered_state(QString* problem) {
    RememberedState state;
    if (!QFile::exists(settings_file()))
        return state;
    // Returns a fresh state, so a refused file leaves nothing half filled. The caller may pass no
    // problem text.
    const auto fail = [&](const QString& why) {
        if (problem)
            *problem = QStringLiteral("settings file %1 ignored: %2").arg(settings_file(), why);
        return RememberedState{};
    };
    if (const QString why = settings_file_problem(); !why.isEmpty())
        return fail(why);
    // open_settings checks the file again, and it may have been replaced since the check above,
    // hence the null test.
    const auto settings = open_settings();
    if (!settings)
        return fail(QStringLiteral("it changed while being read"));
    if (settings->status() != QSettings::NoError)
        return fail(QStringLiteral("it cannot be read as settings"));
    if (!has_own_keys(*settings))
        return fail(QStringLiteral("it holds no settings of this program"));
    const QString version = settings->value(VERSION_KEY).toString();
    // A file with no version is still read here, while settings_to_write starts such a file
    // afresh.
    if (!version.isEmpty() && version != VERSION)
        return fail(QStringLiteral("it is of another layout (%1)").arg(version));

    state.country = read_country(*settings);
    state.place = read_place(*settings);
    // An absent or unusable flag leaves source absent, which is not the same as "false", the
    // offline model.
    if (const auto online = flag(*settings, setting::ONLINE_DATA))
        state.source = *online ? DataSource::online_climate : DataSource::offline_model;
    if (const auto kw = whole(*settings, setting::TURBINE_KW); kw && is_turbine_size(*kw))
        state.turbine_kw = kw;
    // parse_quantity serves only as a test here; the text itself is what the state keeps.
    if (const QString q = settings->value(setting::QUANTITY).toString(); parse_quantity(q))
        state.quantity = q;
    if (const auto theme = one_of(*settings, setting::THEME,
                                  {theme_setting(Theme::dark), theme_setting(Theme::light)}))
        state.theme = theme_from_setting(*theme);
    const auto x = whole(*settings, WINDOW_X), y = whole(*settings, WINDOW_Y);
    const auto w = whole(*settings, WINDOW_WIDTH), h = whole(*settings, WINDOW_HEIGHT);
    // The four numbers stand or fall together. Negative positions are allowed, as a screen left of
    // the main one has them: x = -1920 is kept, while a width of 0 drops the whole geometry.
    if (x && y && w && h && *w > 0 && *h > 0 && *w <= 100000 && *h <= 100000 &&
        std::abs(*x) <= 100000 && std::abs(*y) <= 100000)
        state.window_geometry = QRect(*x, *y, *w, *h);
    state.maximized = flag(*settings, WINDOW_MAXIMIZED).value_or(false);
    if (const auto name = settings->value(setting::MAP_TAB).toString(); !name.isEmpty())
        for (const MapTab tab : MAP_TABS)
            if (name == map_tab_name(tab))
                state.map_tab = tab;
    // Tries one tab's name at a time, so analysis_tab_setting remains the one place where the
    // names are spelled.
    for (const AnalysisTab tab : {AnalysisTab::wind, AnalysisTab::solar})
        if (one_of(*settings, setting::ANALYSIS_TAB, {analysis_tab_setting(tab)}))
            state.analysis_tab = tab;
    state.animation_on = flag(*settings, setting::ANIMATION_ON);
    const QString style = settings->value(setting::ANIMATION_STYLE).toString();
    if (!style.isEmpty())
        state.animation_style = style; // checked against the drop-down's entries
    state.language = language_of_code(settings->value(setting::LANGUAGE).toString());
    return state;
}

QString theme_setting(Theme theme) {
    switch (theme) {
    case Theme::dark:
        return QStringLiteral("dark");
    case Theme::light:
        break;
    }
    return QStringLiteral("light");
}

// Solar has a return of its own; wind leaves the switch and ends at the last one.
QString analysis_tab_setting(AnalysisTab tab) {
    switch (tab) {
    case AnalysisTab::wind:
        break;
    case AnalysisTab::solar:
        return QStringLiteral("solar");
    }
    return QStringLiteral("wind");
}

// Built on theme_setting, so both directions use the same words. A new theme has to join this list
// too, or its saved name reads back as none.
std::optional<Theme> theme_from_setting(const QString& text) {
    for (const Theme theme : {Theme::dark, Theme::light})
        if (text == theme_setting(theme))
            return theme;
    return std::nullopt;
}

void remember_value(const QString& key, const QVariant& value) {
    auto settings = settings_to_write();
    if (!settings)
        return;
    // Compared as text, the form in which values are stored: true equals a saved "true".
    // contains() keeps an absent key apart from a saved empty text.
    if (settings->contains(key) && settings->value(key).toString() == value.toString())
        return;
    settings->setValue(key, value.toString());
    settings->sync();
}

void remember_place(const std::optional<SavedPlace>& place) {
    auto settings = settings_to_write();
    if (!settings)
        return;
    // The old keys go first, so a table place does not inherit the coordinates of an online one.
    // They are removed singly because removing the whole "place" group would also take the
    // country, kept under "place/country".
    settings->remove(QStringLiteral("place/kind"));
    for (const QString& key : {PLACE_LABEL, PLACE_CITY, PLACE_COUNTRY_NAME, PLACE_ISO2, PLACE_SLUG,
                               PLACE_LATITUDE, PLACE_LONGITUDE})
        settings->remove(key);
    if (place) {
        settings->setValue(PLACE_KIND,
                           place->online ? QStringLiteral("online") : QStringLiteral("table"));
        settings->setValue(PLACE_LABEL, place->label);
        if (place->online) {
            settings->setValue(PLACE_CITY, place->city);
            settings->setValue(PLACE_COUNTRY_NAME, place->country_name);
            settings->setValue(PLACE_ISO2, place->iso2);
            settings->setValue(PLACE_SLUG, place->slug);
            // Seventeen significant digits are enough to read back the same double: 0.1 is written
            // as 0.10000000000000001.
            settings->setValue(PLACE_LATITUDE, QString::number(place->latitude, 'g', 17));
            settings->setValue(PLACE_LONGITUDE, QString::number(place->longitude, 'g', 17));
        }
    }
    settings->sync();
}

void remember_window_geometry(const QRect& geometry, bool maximized) {
    auto settings = settings_to_write();
    if (!settings)
        return;
    // Sizes are not checked here; read_remembered_state refuses a width or height below 1 or above
    // 100000.
    settings->setValue(WINDOW_X, QString::number(geometry.x()));
    settings->setValue(WINDOW_Y, QString::number(geometry.y()));
    settings->setValue(WINDOW_WIDTH, QString::number(geometry.width()));
    settings->setValue(WINDOW_HEIGHT, QString::number(geometry.height()));
    settings->setValue(WINDOW_MAXIMIZED,
                       maximized ? QStringLiteral("true") : QStringLiteral("false"));
    settings->sync();
}

// The QSettings opened for the test is a temporary, destroyed before the body runs, so none made
// here is open when the file is removed.
void reset_settings() {
    if (open_settings()) // what is no plain file was not written by this program: it stays
        QFile::remove(settings_file());
}

std::optional<SavedPlace> saved_place_of(const QString& label, const LocationTable& table,
                                         bool online_places) {
    const auto it = table.find(label.toStdString());
    if (label.isEmpty() || it == table.end())
        return std::nullopt;
    SavedPlace place;
    place.label = label;
    place.online = online_places;
    if (place.online) {
        const LocationRecord& r = it->second;
        // Without coordinates read_place would refuse the place at the next start, so it is not
        // offered for saving.
        if (!r.latitude || !r.longitude)
            return std::nullopt;
        place.city = QString::fromUtf8(r.city);
        // In an online record province holds the country's name and region its code;
        // online_place_record puts them back the same way.
        place.country_name = QString::fromUtf8(r.province);
        place.iso2 = QString::fromUtf8(r.region);
        place.slug = QString::fromUtf8(r.slug);
        place.latitude = *r.latitude;
        place.longitude = *r.longitude;
    } else if (!it->second.kwh_1kw)
        return std::nullopt;
    return place;
}

// The record does not carry the label, so a caller that lists the place has to take it from the
// SavedPlace. The energy figure is the constant ONLINE_KWH_1KW, not something saved.
LocationData online_place_record(const SavedPlace& place) {
    LocationData record;
    record.kwh_1kw = ONLINE_KWH_1KW;
    record.source = ONLINE_SOURCE.toStdString();
    record.city = place.city.toStdString();
    record.province = place.country_name.toStdString();
    record.region = place.iso2.toStdString();
    record.slug = place.slug.toStdString();
    record.latitude = place.latitude;
    record.longitude = place.longitude;
    return record;
}

// Has to run before the window is built if its texts are to be made in this language from the
// start.
void apply_remembered_language(const RememberedState& state) {
    if (state.language && !command_line_language() && *state.language != current_language())
        apply_language(*state.language);
}

} // namespace soffiora
