#pragma once
// What the window remembers between runs, in the program's own settings file
// (soffiora.conf in the user's configuration folder for the program), read when needed and
// written when it changes.

#include "estimate/chart_kinds.h"
#include "estimate/inputs.h"
#include "maps/map_tab.h"
#include "model/locations.h"
#include "session/country.h"
#include "session/language.h"
#include "session/theme_kind.h"

#include <QRect>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace soffiora {

inline const QString SETTINGS_FILE_NAME = QStringLiteral("soffiora.conf");

// The settings file: in the folder set for it, else in QStandardPaths::AppConfigLocation.
QString settings_file();
// The name a map tab is kept under in the settings file: "regions", "provinces" or "wind".
const QString& map_tab_name(MapTab tab);
// Points the settings at another folder (tests); an empty text: the standard one again.
void set_settings_folder(const QString& folder);
// The settings file to read or write; none when what bears its name is not a plain file (or a
// link to one) of at most MAX_SETTINGS_FILE_BYTES: a pipe, a device, a folder is neither read
// nor written, and the debug log says so.
std::unique_ptr<QSettings> open_settings();
// Opens the settings to write: a file that is not this program's (or not in this layout) is
// started afresh rather than mixed with. None when the file is not one to touch (the debug log
// says so).
std::unique_ptr<QSettings> settings_to_write();

// The folder of the last file exported (a report, a CSV, a picture) while it still exists;
// empty otherwise.
QString last_export_folder();
// Remembers the folder of a file just written.
void remember_export_folder(const QString& saved_file);

// --- The window's own state ---

// The longest text of a saved place that is read back (a label, a city, a page name).
inline constexpr qsizetype MAX_SAVED_TEXT = 500;
// A text of a saved place as a place's texts can be: no control character and no longer than
// MAX_SAVED_TEXT; anything else was not written by this program.
bool plausible_text(const QString& text);

// A place as saved: a label of the shipped table, or a place of an online search with what the
// climate fetch needs of it.
struct SavedPlace {
    QString label;
    bool online = false;
    QString city, country_name, iso2, slug; // online only
    double latitude = 0, longitude = 0;     // online only
};

// The place as it is saved: a place of the table by its label; an online place with what finds
// it again (its city, country, code, page name and coordinates). None for no place, a place the
// table does not hold, an online place without coordinates or a table place without a figure.
std::optional<SavedPlace> saved_place_of(const QString& label, const LocationTable& table,
                                         bool online_places);
// The online place of a saved one, as its search would list it: it is downloaded again.
LocationData online_place_record(const SavedPlace& place);

// The theme as the settings file keeps it ("dark", "light"), and back; none for another text.
QString theme_setting(Theme theme);
std::optional<Theme> theme_from_setting(const QString& text);

// The analysis notebook's tabs' names in the settings file ("wind", "solar").
QString analysis_tab_setting(AnalysisTab tab);

// What the window remembers of itself. Each item is absent when the file has none that can
// be used (missing, or a value of the wrong kind or out of range).
struct RememberedState {
    std::optional<Country> country;
    std::optional<SavedPlace> place;
    std::optional<DataSource> source;
    std::optional<int> turbine_kw;
    std::optional<QString> quantity; // a valid one
    std::optional<Theme> theme;
    std::optional<QRect> window_geometry;
    bool maximized = false;
    std::optional<MapTab> map_tab;
    std::optional<AnalysisTab> analysis_tab;
    std::optional<bool> animation_on;
    std::optional<QString> animation_style;
    std::optional<Language> language; // none: the system's
};

// The state saved in the settings file. A file that cannot be read as settings (or is not a
// plain file), or that holds none of this program's, gives an empty state and `problem` says
// why (for the debug log); a missing file is no problem. A saved place whose texts hold control
// characters or run past MAX_SAVED_TEXT is not given.
RememberedState read_remembered_state(QString* problem = nullptr);
// Applies the language chosen in the window and saved, unless --lang named one for this run or
// it is the one in force already; none saved leaves the system's, applied at start.
void apply_remembered_language(const RememberedState& state);

// Keys of the window's own state.
namespace setting {
inline const QString COUNTRY = QStringLiteral("place/country"); // a country's settings id
// The estimate's inputs: their keys are the table of inputs'.
inline const QString ONLINE_DATA = input_row(InputKind::data_source).settings_key;
inline const QString TURBINE_KW = input_row(InputKind::turbine_kw).settings_key;
inline const QString QUANTITY = input_row(InputKind::quantity).settings_key;
inline const QString THEME = QStringLiteral("view/theme");
inline const QString MAP_TAB = QStringLiteral("view/map_tab");
inline const QString ANALYSIS_TAB = QStringLiteral("view/analysis_tab");
inline const QString ANIMATION_ON = QStringLiteral("view/animation");
inline const QString ANIMATION_STYLE = QStringLiteral("view/animation_style");
// "it" or "en"; absent: the system's language.
inline const QString LANGUAGE = QStringLiteral("view/language");
} // namespace setting

// Writes one value at once (a change the user made), unless it is already saved.
void remember_value(const QString& key, const QVariant& value);
// Writes the chosen place, or forgets it (none: no place worth remembering).
void remember_place(const std::optional<SavedPlace>& place);
// Writes the window's position and size.
void remember_window_geometry(const QRect& geometry, bool maximized);
// Forgets everything: the next start is a first start (--reset-settings).
void reset_settings();

} // namespace soffiora
