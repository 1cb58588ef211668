/*
 * Keeps the chosen country, the geographical filter, the search text and the place in step,
 * writing what others read to the Session and telling listeners through signals. A new place goes
 * into the Session's location before calculate_asked, so that the estimate reads the new one. A
 * choice belonging to another country passes through choose_country first, which clears the
 * filter; the new filter or place is set after it. In the online mode the table search is bypassed
 * and the list shows a hint.
 */
#include "panels/place_controller.h"

#include "online/place_search.h"
#include "panels/place_choice.h"

#include <utility>

namespace soffiora {

PlaceController::PlaceController(Session& session, QObject* parent)
    : QObject(parent), session_(session) {}

void PlaceController::set_country_data(std::map<Country, QImage> flags,
                                       std::map<Country, Peaks> peaks) {
    flags_ = std::move(flags);
    peaks_ = std::move(peaks);
    // Italy's peaks until a country is chosen (the online places have none).
    session_.province_wind = peaks_[Country::italy];
}

// The two lists must match one for one, as the search reads them by position. A folded list of
// another size is dropped and the names are folded again: apply_country passes an empty one for
// just that. names_ is filled first because the size is compared with it.
void PlaceController::set_country_places(QStringList names, QStringList folded) {
    names_ = std::move(names);
    folded_ = folded.size() == names_.size() ? std::move(folded) : folded_names(names_);
}

QString PlaceController::filter_region() const {
    const auto& region = session_.selected_region;
    return region && !region->isEmpty() ? *region : QString();
}

// The region wins: pick_place can store both, and this then returns empty, so that readers see one
// filter and not two.
QString PlaceController::filter_province() const {
    if (!filter_region().isEmpty())
        return {};
    const auto& province = session_.selected_province;
    return province && !province->isEmpty() ? *province : QString();
}

void PlaceController::choose_country(Country country) {
    session_.selected_country.set(country);
    apply_country();
}

// The order matters to the listeners: flag and country, then the cleared filter, then the new
// places, and the peaks before country_ready. The country is read back from the Session, so a
// caller may have set it there already.
void PlaceController::apply_country() {
    const Country chosen = country();

    // The flag read at start-up (a blank one where there is none).
    shown_flag_ = flags_[chosen];
    Q_EMIT flag_shown(shown_flag_);
    Q_EMIT country_shown(chosen);

    session_.selected_region.reset();
    session_.selected_province.reset();
    Q_EMIT filter_changed();

    set_country_places(location_names_for(session_.locations, chosen), {});
    session_.location.set(names_.isEmpty() ? QString() : names_.constFirst());
    hint_listed_ = false;
    Q_EMIT places_listed(names_);

    // The peaks worked out at start-up, for every country.
    session_.province_wind = peaks_[chosen];
    Q_EMIT country_ready(chosen);
    Q_EMIT calculate_asked();
}

// The text is kept even in the online mode, since reset_filter and set_filter search again with
// it. Online, typing searches nothing: the hint is listed and the Session's place stays as it is.
void PlaceController::filter_places(const QString& search_text) {
    search_text_ = search_text;
    if (session_.online_places()) {
        Q_EMIT places_listed({ONLINE_SEARCH_HINT});
        hint_listed_ = true;
        return;
    }
    const QStringList result =
        filter_location_names(names_, session_.locations, search_text_, session_.selected_region,
                              session_.selected_province, &folded_);
    hint_listed_ = false;
    Q_EMIT places_listed(result);
    if (!result.isEmpty()) {
        const QString chosen =
            choose_current_place(result, session_.locations, search_text_, session_.location.get());
        // Typing that still names the current place asks for no new estimate.
        if (chosen == session_.location.get())
            return;
        session_.location.set(chosen);
        Q_EMIT calculate_asked();
        return;
    }
    session_.location.set(QString());
    Q_EMIT nothing_found(NO_PLACE_FOUND);
}

void PlaceController::list_hint_again() {
    if (hint_listed_ && session_.online_places())
        Q_EMIT places_listed({ONLINE_SEARCH_HINT});
}

void PlaceController::reset_filter() {
    session_.selected_region.reset();
    session_.selected_province.reset();
    Q_EMIT filter_reset_offered(false);
    Q_EMIT filter_cleared();
    Q_EMIT filter_changed();
    filter_places(search_text_);
}

void PlaceController::set_filter_values(const QString& region, const QString& province) {
    session_.selected_region = region.isEmpty() ? std::nullopt : std::optional<QString>(region);
    session_.selected_province =
        province.isEmpty() ? std::nullopt : std::optional<QString>(province);
}

void PlaceController::set_filter(const QString& region, const QString& province) {
    if (session_.online_places())
        return;
    // San Marino's or the Vatican's places while Italy is shown: their country first (which
    // clears the filter), as for a chosen row.
    if (!region.isEmpty() || !province.isEmpty()) {
        // The first record inside the filter settles the country: the loop stops there whether or
        // not the country had to change. With a region given, the province is not compared.
        for (const auto& [label, record] : session_.locations) {
            const bool in_filter = region.isEmpty() ? QString::fromUtf8(record.province) == province
                                                    : QString::fromUtf8(record.region) == region;
            if (!in_filter)
                continue;
            if (!belongs_to_country(record, country()))
                choose_country(table_country_of(record));
            break;
        }
    }
    // Set after the loop, because choose_country resets both values.
    set_filter_values(region, province);
    Q_EMIT filter_reset_offered(!region.isEmpty() || !province.isEmpty());
    Q_EMIT filter_changed();
    filter_places(search_text_);
}

// A label missing from the table is ignored, as is a choice in the online mode. A change of
// country has cleared the filter by the time show_chosen_place lists the places; otherwise the
// filter in force stays.
void PlaceController::choose_table_place(const QString& label) {
    const auto it = session_.locations.find(label.toStdString());
    if (it == session_.locations.end() || session_.online_places())
        return;
    // A place of San Marino chosen from the whole table while Italy is shown: its country first.
    if (!belongs_to_country(it->second, country()))
        choose_country(table_country_of(it->second));
    show_chosen_place(label);
}

// Region and province are stored as they come, empty ones included; filter_region and
// filter_province read an empty value as no filter.
void PlaceController::pick_place(const QString& label, const QString& region,
                                 const QString& province) {
    session_.selected_region = region;
    session_.selected_province = province;
    Q_EMIT filter_reset_offered(true);
    Q_EMIT filter_changed();
    if (session_.online_places()) {
        session_.location.set(label);
        Q_EMIT calculate_asked();
        return;
    }
    show_chosen_place(label);
}

void PlaceController::show_chosen_place(const QString& label) {
    // A place chosen on a map or in the ranking: the search text that led elsewhere is cleared,
    // and the list shows the places of the geographical filter with it current.
    search_text_.clear();
    Q_EMIT search_text_cleared();
    QStringList listed =
        filter_location_names(names_, session_.locations, QString(), session_.selected_region,
                              session_.selected_province);
    if (!listed.contains(label)) {
        // A click that found a place beyond the filter, or beyond the country's list.
        listed = names_;
        // Absent from the country's list too: added at the end, so that the list sent out holds
        // the current place.
        if (!listed.contains(label))
            listed.append(label);
    }
    session_.location.set(label);
    hint_listed_ = false;
    Q_EMIT places_listed(listed);
    Q_EMIT calculate_asked();
}

void PlaceController::show_search_running() {
    session_.location.set(QString());
    hint_listed_ = false;
    Q_EMIT search_running_listed({search_running_entry()}, search_running_location());
}

void PlaceController::show_found_places(const QStringList& labels) {
    session_.location.set(labels.isEmpty() ? QString() : labels.constFirst());
    hint_listed_ = false;
    Q_EMIT places_listed(labels);
    if (!labels.isEmpty())
        Q_EMIT calculate_asked();
}

void PlaceController::clear_place() {
    session_.location.set(QString());
}

bool PlaceController::fits_country(const QString& label, Country country) const {
    const auto it = session_.locations.find(label.toStdString());
    return it != session_.locations.end() && it->second.kwh_1kw &&
           belongs_to_country(it->second, country);
}

// Replaces the whole online table with this one record, before the place is set, so that a reader
// of the location finds its record.
void PlaceController::restore_online_place(const QString& label, const LocationData& record) {
    session_.online_locations = {{label.toStdString(), record}};
    session_.location.set(label);
    hint_listed_ = false;
    Q_EMIT places_listed({label});
    Q_EMIT calculate_asked();
}

} // namespace soffiora
