#pragma once
// The place selection: the chosen country, the geographical filter (a region or a province),
// the search text and the chosen place, and the rules between them. A change of country lists
// its places and chooses the first; the search narrows the list and chooses the place the text
// names; a place picked on a map or in the ranking becomes current in a list that shows it,
// its country first when it is another's; a saved place comes back as a choice of it would.
// It reads and writes the Session's country, place and filter (which the maps and the estimate
// read) and speaks through typed signals; it holds no widget.

#include "session/country.h"
#include "session/session.h"

#include "session/translated_text.h"
#include <QImage>
#include <QObject>

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>

namespace soffiora {

// The place list's hint while the online places wait for a search.
inline constexpr TranslatedText ONLINE_SEARCH_HINT{
    "soffiora::PlaceController",
    QT_TRANSLATE_NOOP("soffiora::PlaceController", "Premi INVIO per cercare online...")};
// The place list while no place matches the search.
inline constexpr TranslatedText NO_PLACE_FOUND{
    "soffiora::PlaceController",
    QT_TRANSLATE_NOOP("soffiora::PlaceController", "Nessuna località trovata.")};

class PlaceController : public QObject {
    Q_OBJECT
public:
    using Peaks = std::map<std::string, double>; // province code -> peak 1 kW figure

    explicit PlaceController(Session& session, QObject* parent = nullptr);

    // What start-up read on its worker: every country's flag (decoded; a blank one where there
    // is none) and province peaks, and the places of the start country (with their folded
    // forms, as the search compares them). Nothing is read when the country changes.
    void set_country_data(std::map<Country, QImage> flags, std::map<Country, Peaks> peaks);
    void set_country_places(QStringList names, QStringList folded);

    // --- Reading ---
    Country country() const { return session_.selected_country.get(); }
    // The places of the chosen country (Italy's for the online places), in table order.
    const QStringList& country_places() const { return names_; }
    const std::map<Country, QImage>& flags() const { return flags_; }
    // The flag of the last change of country.
    const QImage& shown_flag() const { return shown_flag_; }
    const QString& search_text() const { return search_text_; }
    // The geographical filter: the region when one is set, else the province; empty: none.
    QString filter_region() const;
    QString filter_province() const;
    bool filtered() const { return !filter_region().isEmpty() || !filter_province().isEmpty(); }

public Q_SLOTS:
    // A country chosen (as the drop-down does): its places, its first place, calculated.
    void choose_country(Country country);
    // The Session's country was set (the drop-down): the same, for the value it now holds.
    void apply_country();
    // The search text changed: the list narrowed to it and the place it names chosen.
    void filter_places(const QString& search_text);
    // A change of language: the online places' hint, when the list shows it, listed again.
    void list_hint_again();
    // The geographical filter cleared (the maps' reset).
    void reset_filter();
    // The geographical filter set to a region, or a province, or neither (the ranking's
    // drop-downs); another country's region turns to its country first.
    void set_filter(const QString& region, const QString& province);
    // A place of the shipped table chosen (a row of the ranking): its country first when it is
    // another's, then shown current and calculated.
    void choose_table_place(const QString& label);
    // A place picked on a map: its region and province become the filter.
    void pick_place(const QString& label, const QString& region, const QString& province);
    // An online search started: no place while it runs, the list says so.
    void show_search_running();
    // The places an online search found (its table already in the Session): the first chosen.
    void show_found_places(const QStringList& labels);
    // A search that found nothing or failed: no place.
    void clear_place();

public:
    // Whether a saved table place can come back in its saved country: in the table, with a
    // figure, and that country's.
    bool fits_country(const QString& label, Country country) const;
    // A saved online place, listed alone and calculated (downloaded again).
    void restore_online_place(const QString& label, const LocationData& record);

Q_SIGNALS:
    // The flag to show beside the country.
    void flag_shown(const QImage& flag);
    // The country changed: the maps take its mode and files (before its places are listed).
    void country_shown(Country country);
    // The country's places and peaks are in place: the maps are drawn again.
    void country_ready(Country country);
    // The place list to show (the chosen place stays shown however the list is).
    void places_listed(const QStringList& names);
    // The place list while a search runs: no place chosen, and the drop-down shows `shown`.
    void search_running_listed(const QStringList& names, const QString& shown);
    // The geographical filter changed (set, cleared, or cleared by a change of country): what
    // the ranking lists follows it.
    void filter_changed();
    // The maps' reset of the filter is offered (a filter set on them or in the ranking) or not.
    void filter_reset_offered(bool offered);
    // The filter was reset (the maps' reset): what the maps say of the selection goes too.
    void filter_cleared();
    // The search text was cleared by a choice that the text no longer names.
    void search_text_cleared();
    // No place matches the search: the message takes the result's place.
    void nothing_found(const QString& message);
    // The chosen place (or its inputs) changed in a way that wants an estimate.
    void calculate_asked();

private:
    // A place chosen on a map or in the ranking becomes current in a list that shows it (the
    // places of the geographical filter, the search text cleared), and is calculated.
    void show_chosen_place(const QString& label);
    void set_filter_values(const QString& region, const QString& province);

    bool hint_listed_ = false; // the list shows ONLINE_SEARCH_HINT

    Session& session_;
    std::map<Country, QImage> flags_;
    std::map<Country, Peaks> peaks_;
    QImage shown_flag_;
    QStringList names_;  // the places of the country
    QStringList folded_; // the same folded, as the search compares them
    QString search_text_;
};

} // namespace soffiora
