/*
 * Writes the compared places to the settings as an array inside one group, and reads them back
 * with each entry checked on its own. Both directions share the key names below and climate_key,
 * so a change to either makes kept entries unreadable. Reading rebuilds an online place from its
 * stored fields, but takes a table place's record from the table passed in, so its figures follow
 * the current table. An entry that fails a check is skipped and noted, and the rest still load.
 */
#include "app/comparison_settings.h"

#include "app/settings.h"
#include "online/climate_cache.h"

#include <QSettings>

#include <cmath>

namespace soffiora {

namespace {

const QString GROUP = QStringLiteral("comparison");
const QString PLACES = QStringLiteral("places");
const QString LABEL = QStringLiteral("label");
const QString KIND = QStringLiteral("kind"); // "table" or "online"
const QString KW = QStringLiteral("kw");
const QString QUANTITY = QStringLiteral("quantity");
const QString CITY = QStringLiteral("city");
const QString COUNTRY_NAME = QStringLiteral("country_name");
const QString ISO2 = QStringLiteral("iso2");
const QString SLUG = QStringLiteral("slug");
const QString LATITUDE = QStringLiteral("latitude");
const QString LONGITUDE = QStringLiteral("longitude");
const QString CLIMATE = QStringLiteral("climate"); // the climate as the cache folder keeps it

// What a kept climate is filed under: the place it belongs to, so that one copied to another
// entry is refused.
QString climate_key(const QString& label) {
    return QStringLiteral("comparison %1").arg(label);
}

std::optional<double> coordinate(const QSettings& settings, const QString& key, double limit) {
    bool ok = false;
    const double value = settings.value(key).toString().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

} // namespace

void remember_comparison(const std::vector<ComparedPlace>& places) {
    auto settings = settings_to_write();
    if (!settings)
        return;
    // Clears the old array first. Otherwise an entry that now has no climate or online fields
    // would keep those of the place formerly at its index.
    settings->remove(GROUP);
    settings->beginGroup(GROUP);
    settings->beginWriteArray(PLACES, static_cast<int>(places.size()));
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const ComparedPlace& p = places[static_cast<std::size_t>(i)];
        settings->setArrayIndex(i);
        settings->setValue(LABEL, p.label);
        settings->setValue(KIND, p.online_place ? QStringLiteral("online") : QStringLiteral("table"));
        settings->setValue(KW, QString::number(p.inputs.kw));
        settings->setValue(QUANTITY, QString::number(p.inputs.quantity));
        if (p.online_place) {
            settings->setValue(CITY, QString::fromStdString(p.record.city));
            // An online place's record holds the country name in province and the ISO2 code in
            // region; reading passes them on under those meanings.
            settings->setValue(COUNTRY_NAME, QString::fromStdString(p.record.province));
            settings->setValue(ISO2, QString::fromStdString(p.record.region));
            settings->setValue(SLUG, QString::fromStdString(p.record.slug));
            // Seventeen significant digits are enough for a double to read back as exactly the
            // same value.
            settings->setValue(LATITUDE, QString::number(p.record.latitude.value_or(0), 'g', 17));
            settings->setValue(LONGITUDE,
                               QString::number(p.record.longitude.value_or(0), 'g', 17));
        }
        if (p.climate)
            settings->setValue(CLIMATE,
                               QString::fromUtf8(climate_to_json(climate_key(p.label), *p.climate)));
    }
    settings->endArray();
    settings->endGroup();
    settings->sync();
}

std::vector<ComparedPlace> read_comparison(const LocationTable& table, QString* problem) {
    std::vector<ComparedPlace> places;
    const auto settings = open_settings();
    if (!settings || settings->status() != QSettings::NoError)
        return places;
    QStringList left_out;
    settings->beginGroup(GROUP);
    const int count = settings->beginReadArray(PLACES);
    // The limit counts the places accepted, not the entries read, so one that is left out does not
    // use up a slot.
    for (int i = 0; i < count && places.size() < MAX_COMPARED_PLACES; ++i) {
        settings->setArrayIndex(i);
        const QString label = settings->value(LABEL).toString();
        const QString kind = settings->value(KIND).toString();
        const std::optional<int> kw = parse_kw(settings->value(KW).toString());
        const std::optional<long long> quantity =
            parse_quantity(settings->value(QUANTITY).toString());
        const bool online = kind == QLatin1String("online");
        // Entries are numbered from 1 in the report: a bad quantity at index 2 is noted as "3
        // (inputs)".
        const auto leave_out = [&](const QString& why) {
            left_out << QStringLiteral("%1 (%2)").arg(i + 1).arg(why);
        };
        // The kind must be exactly "online" or "table"; an absent or unknown one rules the entry
        // out.
        if (label.trimmed().isEmpty() || !plausible_text(label) ||
            (!online && kind != QLatin1String("table"))) {
            leave_out(QStringLiteral("no place"));
            continue;
        }
        if (!kw || !quantity) {
            leave_out(QStringLiteral("inputs"));
            continue;
        }
        ComparedPlace p;
        p.label = label;
        p.online_place = online;
        // The offline model is the starting assumption; the source changes below only if a kept
        // climate reads back.
        p.inputs = {*kw, *quantity, DataSource::offline_model};
        if (online) {
            SavedPlace saved;
            saved.label = label;
            saved.online = true;
            saved.city = settings->value(CITY).toString();
            saved.country_name = settings->value(COUNTRY_NAME).toString();
            saved.iso2 = settings->value(ISO2).toString();
            saved.slug = settings->value(SLUG).toString();
            const auto lat = coordinate(*settings, LATITUDE, 90);
            const auto lon = coordinate(*settings, LONGITUDE, 180);
            bool texts = true;
            for (const QString* text : {&saved.city, &saved.country_name, &saved.iso2, &saved.slug})
                texts = texts && plausible_text(*text);
            if (!lat || !lon || !texts) {
                leave_out(QStringLiteral("online place"));
                continue;
            }
            saved.latitude = *lat;
            saved.longitude = *lon;
            p.record = online_place_record(saved);
        } else {
            const auto found = table.find(label.toStdString());
            // A table place needs its 1 kW figure as well as its label, so one that has lost the
            // figure is left out too.
            if (found == table.end() || !found->second.kwh_1kw) {
                leave_out(QStringLiteral("no longer in the table"));
                continue;
            }
            p.record = LocationData(found->second);
        }
        if (settings->contains(CLIMATE)) {
            // The key is built from this entry's own label, matching the one used when writing. A
            // climate that does not read back drops the whole place, rather than letting it return
            // with offline figures.
            const Outcome<ClimateFetchData> climate = climate_from_json(
                settings->value(CLIMATE).toString().toUtf8(), climate_key(label));
            if (!climate) {
                leave_out(QStringLiteral("climate: %1").arg(climate.error()));
                continue;
            }
            p.climate = climate.value();
            p.inputs.source = DataSource::online_climate;
        }
        places.push_back(std::move(p));
    }
    settings->endArray();
    settings->endGroup();
    // Left untouched when nothing was skipped, so the caller should pass in an empty string and
    // test it afterwards.
    if (problem && !left_out.isEmpty())
        *problem = QStringLiteral("compared places left out: %1").arg(left_out.join(u", "));
    return places;
}

} // namespace soffiora
