#pragma once
// The application shell's rules that need no window: quantity reading, splash placement, the
// place lists of a country choice, search-as-you-type filtering, the logo's sub-sampling and
// the texts of an offline estimate. The window's handlers call these and show the results.

#include "model/locations.h"
#include "model/production.h"
#include "session/session.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace soffiora {

inline const QString SAN_MARINO_REGION = QStringLiteral("San Marino");
inline const QString VATICAN_REGION = QStringLiteral("Vaticano");

// The calculation's messages for input it cannot use.
inline const QString BAD_QUANTITY_MESSAGE =
    QStringLiteral("Inserisci una quantità valida maggiore di zero.");
inline const QString NO_DATA_MESSAGE = QStringLiteral(
    "File dati non trovati.\n"
    "Crea almeno un file CSV con le colonne luogo, provincia, regione, kwh_1kw_annui, "
    "kwh_2kw_annui, kwh_3kw_annui.");
inline const QString INVALID_PLACE_MESSAGE = QStringLiteral("Seleziona una località valida.");

// A whole decimal number with an optional sign, blanks around it allowed; absent for anything
// else, a number that does not fit a 64-bit integer included.
std::optional<long long> parse_whole_number(const QString& text);

// The largest quantity whose figures stay exact to the kWh: the totals are exact while the gross
// figure stays within 2^53 (see installation_totals), and the largest single figure the model
// gives is one 3 kW turbine in the top ranges every day of a leap year, 366 × 72 kWh.
inline constexpr long long LARGEST_SINGLE_KWH = 366 * 72;
inline constexpr long long MAX_EXACT_QUANTITY = (1LL << 53) / LARGEST_SINGLE_KWH;
inline const QString QUANTITY_TOO_LARGE_MESSAGE =
    QStringLiteral("Quantità troppo grande: le stime restano esatte fino a 341.803.250.407 unità.");

enum class QuantityCheck { valid, invalid, too_large };
QuantityCheck check_quantity(const QString& text);
// The quantity the calculation accepts: a whole number greater than zero, up to
// MAX_EXACT_QUANTITY.
std::optional<long long> parse_quantity(const QString& text);
// The calculation's message for a quantity it does not accept ("" for a valid one).
QString quantity_message(const QString& text);

// Top-left corner that centres a window of the given size, by floor division.
QPoint centred_origin(int screen_w, int screen_h, int w, int h);

// The size the main window opens at: 1220 × 860, or larger up to what its widgets ask for
// (the whole table and both small charts side by side) where the screen has that room; on a
// screen with less room than 1220 × 860, the available area (a laptop's 1366 × 768 included).
QSize initial_window_size(const QSize& wanted, const QSize& available);
// The smallest the window may be made: small enough that it fits a 1280 × 720 screen with its
// panel and title bar, every control still on it (the table scrolls when short of height).
inline constexpr QSize MINIMUM_WINDOW_SIZE{1150, 600};

// Which places belong to a country choice (for the place list).
bool belongs_to_country(const LocationRecord& record, const QString& country);
// Which places count for the province peaks of a country choice (none in the online mode).
std::function<bool(const LocationRecord&)> peak_predicate(const QString& country);
// The labels of a country choice, in table (code-point) order.
QStringList location_names_for(const LocationTable& table, const QString& country);

// Search-as-you-type: the candidates narrowed by the geographical filter (region first, the
// province only when no region is set) and then by the query, trimmed and lower-cased, as a
// substring of the lower-cased label.
QStringList filter_location_names(const QStringList& candidates, const LocationTable& table,
                                  const QString& query, const std::optional<QString>& region,
                                  const std::optional<QString>& province);

// Keeps every factor-th pixel in each direction (no smoothing).
QImage subsample_image(const QImage& image, int factor);

// The texts of one estimate, offline (from the table of estimates) or online (from the weather
// website's climate).
struct EstimateTexts {
    QString details;    // input panel, one line
    QString result;     // input panel, three lines
    QString pv_details; // solar summary, four lines
    QString pv_result;  // solar summary, three lines
};
struct EstimateFigures {
    QString region;
    QString station;
    int kw = 2;
    long long quantity = 1;
    int single_turbine = 0;      // kWh of one turbine
    std::array<int, 3> pv_kwp{}; // kWh of a 1, 2 and 3 kWp plant
    bool online = false;         // figures from the weather website's climate
};
EstimateTexts estimate_texts(const EstimateFigures& figures);
// The figures those texts show, unrounded: the turbines' gross and expected production, and the
// chosen plant's (the one of kw kWp) single, gross and expected production.
struct EstimateTotals {
    InstallationTotals wind;
    int pv_chosen = 0;
    InstallationTotals pv;
};
EstimateTotals estimate_totals(const EstimateFigures& figures);

QString kwh_text(double value); // format_kwh as a QString

} // namespace soffiora

namespace soffiora {
// How a grid with column weights shares its width: every column gets its requested width plus
// (or, when the room is short, minus) a share of the difference in proportion to its weight;
// columns of weight 0 keep their requested width. Never below 1 px.
std::vector<int> weighted_column_widths(const std::vector<int>& requested,
                                        const std::vector<int>& weights, int available);
} // namespace soffiora
