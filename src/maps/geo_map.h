#pragma once
// The map files: GeoJSON feature collections of one country's regions or provinces, read into
// plain structs, and the bounds every fit starts from.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace soffiora {

struct GeoPosition {
    double lng = 0;
    double lat = 0;
};

// Which name members a file carries: "regione" for a region file, "provincia" and "sigla" for a
// province file.
enum class MapKind { regions, provinces };

struct GeoFeature {
    QString name; // "regione" or "provincia"; empty when the member is absent or not a text
    QString code; // "sigla" (province files only)
    // Every list whose first element starts with a number, in walk order: the outer rings and
    // the holes alike.
    std::vector<std::vector<GeoPosition>> rings;
    // Positions met outside any ring (a bare point); they count for the bounds and the box.
    std::vector<GeoPosition> loose;
};

struct GeoMap {
    std::vector<GeoFeature> features; // file order
};

struct GeoBox {
    double min_lng = 0;
    double max_lng = 0;
    double min_lat = 0;
    double max_lat = 0;
    bool operator==(const GeoBox&) const = default;
};

// Used when no position of a file lies beyond 1 degree east and north.
inline constexpr GeoBox DEFAULT_MAP_BOUNDS{6.626517, 18.51897, 35.49352, 47.091773};

// Only positions east of 1 degree and north of 1 degree are drawn or counted: it keeps
// placeholder points at (0, 0) from stretching the fit.
inline bool position_counts(const GeoPosition& p) {
    return p.lng > 1 && p.lat > 1;
}

// Parses a map file. Not JSON, or JSON that is not an object: nothing. A file that lacks the
// members the maps read gives what it can: no "features" gives no feature, a feature without
// "geometry" gives a feature without rings, one without "properties" an empty name.
std::optional<GeoMap> parse_geo_map(const QByteArray& json, MapKind kind);

enum class MapFileStatus { ok, missing, unreadable };
struct MapFileResult {
    MapFileStatus status = MapFileStatus::missing;
    GeoMap map;
};
// Reads and parses one map file (no cache: the maps read their files at every drawing).
MapFileResult read_geo_map(const QString& path, MapKind kind);

// (min_lng, max_lng, min_lat, max_lat) over the positions that count; the default bounds when
// none does.
GeoBox get_map_bounds(const GeoMap& map);

// The box of every position of a feature, with no filter; nothing when it has no position.
std::optional<GeoBox> feature_box(const GeoFeature& feature);

} // namespace soffiora
