/*
 * Turns the bytes of a GeoJSON file into features made of rings and loose points, then measures
 * them. A read goes from the size-capped file read to the JSON parse and, for each feature object,
 * into a recursive walk that flattens the nested coordinates. Members that are absent or of the
 * wrong type become empty values, so one odd feature does not lose the rest of the map. The two
 * box functions work on the finished structs and share one accumulator, differing only in which
 * positions they let through.
 */
#include "maps/geo_map.h"

#include "model/outside_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace soffiora {
namespace {

// GeoJSON puts longitude first, which is also the field order of GeoPosition. Further numbers are
// ignored: [12.5, 41.9, 30] gives lng 12.5 and lat 41.9.
std::optional<GeoPosition> read_position(const QJsonArray& list) {
    if (list.size() < 2 || !list.at(0).isDouble() || !list.at(1).isDouble())
        return std::nullopt;
    return GeoPosition{list.at(0).toDouble(), list.at(1).toDouble()};
}

bool starts_with_number(const QJsonValue& value) {
    if (!value.isArray())
        return false;
    const QJsonArray list = value.toArray();
    return !list.isEmpty() && list.at(0).isDouble();
}

// Coordinates nest to any depth: a list of numbers is a position, a list whose first element is
// a list of numbers is a ring, anything else is walked element by element.
void walk_coordinates(const QJsonArray& list, GeoFeature& feature) {
    if (list.isEmpty())
        return;
    const QJsonValue first = list.at(0);
    if (first.isDouble()) {
        if (auto p = read_position(list))
            feature.loose.push_back(*p);
        return;
    }
    // Only the first element decides. In [[[12, 42], [13, 42]]] the outer list starts with a list
    // of lists and is walked, while the inner one becomes a ring; deeper nesting only adds more
    // walking.
    if (starts_with_number(first)) {
        std::vector<GeoPosition> ring;
        ring.reserve(static_cast<size_t>(list.size()));
        for (const QJsonValue& element : list) {
            if (!element.isArray())
                continue;
            const QJsonArray inner = element.toArray();
            if (auto p = read_position(inner))
                ring.push_back(*p);
            else if (!inner.isEmpty() && !inner.at(0).isDouble())
                walk_coordinates(inner, feature); // a stray nested list inside a ring
        }
        // Nested lists met in the loop have already added their rings, so they come before this
        // one. The ring is added even when all its positions were refused, so readers must accept
        // an empty ring.
        feature.rings.push_back(std::move(ring));
        return;
    }
    for (const QJsonValue& element : list)
        if (element.isArray())
            walk_coordinates(element.toArray(), feature);
}

QString text_member(const QJsonObject& object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

std::optional<GeoMap> parse_geo_map(const QByteArray& json, MapKind kind) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    GeoMap map;
    // Valid JSON with something other than an object at the top, such as an array, gives a map
    // without features, and read_geo_map reports that as ok. Only a parse error gives nothing.
    if (!document.isObject())
        return map;
    const QJsonArray features = document.object().value(QLatin1StringView("features")).toArray();
    map.features.reserve(static_cast<size_t>(features.size()));
    for (const QJsonValue& value : features) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        GeoFeature feature;
        const QJsonObject properties = object.value(QLatin1StringView("properties")).toObject();
        if (kind == MapKind::regions) {
            feature.name = text_member(properties, QLatin1StringView("regione"));
        } else {
            feature.name = text_member(properties, QLatin1StringView("provincia"));
            feature.code = text_member(properties, QLatin1StringView("sigla"));
        }
        // toObject() returns an empty object for a missing or differently typed value, so the
        // chain needs no checks between its steps.
        const QJsonValue coordinates = object.value(QLatin1StringView("geometry"))
                                           .toObject()
                                           .value(QLatin1StringView("coordinates"));
        if (coordinates.isArray())
            walk_coordinates(coordinates.toArray(), feature);
        map.features.push_back(std::move(feature));
    }
    return map;
}

MapFileResult read_geo_map(const QString& path, MapKind kind) {
    MapFileResult result;
    if (path.isEmpty())
        return result;
    // Anything far larger than a map file, or a pipe or device, would only stall the window.
    const FileRead file = read_outside_file(QFile::encodeName(path).toStdString(),
                                            MAX_MAP_FILE_BYTES);
    if (file.missing)
        return result;
    // Set before the checks, so both early returns below report unreadable; ok is set only once a
    // map has been parsed.
    result.status = MapFileStatus::unreadable;
    if (!file.ok)
        return result;
    // fromRawData does not copy the bytes, so file must stay alive until the parse has returned.
    auto map = parse_geo_map(
        QByteArray::fromRawData(file.bytes.data.get(), qsizetype(file.bytes.size)), kind);
    if (!map)
        return result;
    result.status = MapFileStatus::ok;
    result.map = std::move(*map);
    return result;
}

namespace {
// The first position replaces the zeros of a new box. Without that, a map lying wholly at positive
// coordinates would keep 0 as its minimum.
void extend(GeoBox& box, bool& any, const GeoPosition& p) {
    if (!any) {
        box = {p.lng, p.lng, p.lat, p.lat};
        any = true;
        return;
    }
    box.min_lng = std::min(box.min_lng, p.lng);
    box.max_lng = std::max(box.max_lng, p.lng);
    box.min_lat = std::min(box.min_lat, p.lat);
    box.max_lat = std::max(box.max_lat, p.lat);
}

template <typename Pred> std::optional<GeoBox> box_of(const GeoFeature& feature, Pred counts) {
    GeoBox box;
    bool any = false;
    for (const auto& ring : feature.rings)
        for (const auto& p : ring)
            if (counts(p))
                extend(box, any, p);
    for (const auto& p : feature.loose)
        if (counts(p))
            extend(box, any, p);
    return any ? std::optional<GeoBox>(box) : std::nullopt;
}
} // namespace

GeoBox get_map_bounds(const GeoMap& map) {
    GeoBox bounds;
    bool any = false;
    for (const auto& feature : map.features) {
        if (auto box = box_of(feature, position_counts)) {
            // Two opposite corners are enough to merge a whole feature box. The braces build a
            // GeoPosition, so longitude comes first.
            extend(bounds, any, {box->min_lng, box->min_lat});
            extend(bounds, any, {box->max_lng, box->max_lat});
        }
    }
    return any ? bounds : DEFAULT_MAP_BOUNDS;
}

std::optional<GeoBox> feature_box(const GeoFeature& feature) {
    return box_of(feature, [](const GeoPosition&) { return true; });
}

} // namespace soffiora
