/*
 * Turns GeoJSON polygons into Feature values, rounds and thins their outlines, writes them back as
 * text, and answers point-in-polygon and distance questions. Outlines go from read_features
 * through rounded and, where wanted, simplified, to feature_collection. The order matters:
 * simplified recognises a shared border by comparing vertices on the 1e-5 degree grid that rounded
 * puts them on, and it needs the closed, non-empty rings that rounded leaves. No state is kept
 * between calls.
 */
#include "build_data/geo.h"

#include "build_data/text_io.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace soffiora::datatool {
namespace {

Ring read_ring(const QJsonValue& value, const QString& where) {
    if (!value.isArray())
        fail(where + QStringLiteral(": a ring is not a list"));
    Ring ring;
    for (const QJsonValue& position : value.toArray()) {
        // A value that is not a list converts to an empty array, so the size test catches it too.
        // Numbers after the second, such as an altitude, are ignored.
        const QJsonArray pair = position.toArray();
        if (pair.size() < 2 || !pair[0].isDouble() || !pair[1].isDouble())
            fail(where + QStringLiteral(": a position is not a pair of numbers"));
        ring.push_back({pair[0].toDouble(), pair[1].toDouble()});
    }
    return ring;
}

Polygon read_polygon(const QJsonValue& value, const QString& where) {
    if (!value.isArray())
        fail(where + QStringLiteral(": a polygon is not a list"));
    Polygon polygon;
    for (const QJsonValue& ring : value.toArray())
        polygon.push_back(read_ring(ring, where));
    return polygon;
}

void append_ring(std::string& out, const Ring& ring) {
    out += '[';
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i > 0)
            out += ',';
        out += '[';
        out += format_fixed(ring[i].lng, 5, true);
        out += ',';
        out += format_fixed(ring[i].lat, 5, true);
        out += ']';
    }
    out += ']';
}

void append_polygon(std::string& out, const Polygon& polygon) {
    out += '[';
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (i > 0)
            out += ',';
        append_ring(out, polygon[i]);
    }
    out += ']';
}

using VertexKey = std::pair<long long, long long>;

// Position in whole units of 1e-5 degrees: longitude 12.34567 becomes 1234567. Integer keys match
// equal vertices of different rings and give the order used to pick directions and anchors.
VertexKey key_of(const Position& p) {
    return {std::llrint(p.lng * 1e5), std::llrint(p.lat * 1e5)};
}

// Marks the points of chain[first..last] that Douglas-Peucker keeps (both ends are kept).
void douglas_peucker(const std::vector<Position>& chain, std::size_t first, std::size_t last,
                     double tolerance, std::vector<bool>& keep) {
    if (last <= first + 1)
        return;
    const Position& a = chain[first];
    const Position& b = chain[last];
    const double dx = b.lng - a.lng;
    const double dy = b.lat - a.lat;
    const double length = std::hypot(dx, dy);
    // Starting below any distance makes index land on an inner point, so both recursive halves are
    // shorter than this stretch.
    double farthest = -1;
    std::size_t index = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double px = chain[i].lng - a.lng;
        const double py = chain[i].lat - a.lat;
        // The cross product over the length is the distance to the line through a and b. When the
        // two ends coincide there is no line, so the distance to a is used.
        const double d = length > 0 ? std::abs(dy * px - dx * py) / length : std::hypot(px, py);
        // On a tie the first point wins, so direction matters. For (0,0), (1,1), (2,1), (3,0) and
        // tolerance 0.5, both inner points are 1 away and (1,1) is kept; (2,1) is then 0.447 from
        // the new line and goes. Walked backwards, (2,1) would stay instead.
        if (d > farthest) {
            farthest = d;
            index = i;
        }
    }
    if (farthest <= tolerance)
        return;
    keep[index] = true;
    douglas_peucker(chain, first, index, tolerance, keep);
    douglas_peucker(chain, index, last, tolerance, keep);
}

// The simplified stretch, always computed in one canonical direction so that the two rings on
// either side of a border get the very same points.
std::vector<Position> simplified_chain(std::vector<Position> chain, double tolerance) {
    std::vector<VertexKey> keys;
    for (const Position& p : chain)
        keys.push_back(key_of(p));
    // True when the backward keys sort before the forward ones. Two neighbours walk their border
    // in opposite directions, and both end up working on the smaller sequence.
    const bool reverse =
        std::lexicographical_compare(keys.rbegin(), keys.rend(), keys.begin(), keys.end());
    if (reverse)
        std::reverse(chain.begin(), chain.end());
    std::vector<bool> keep(chain.size(), false);
    keep.front() = keep.back() = true;
    douglas_peucker(chain, 0, chain.size() - 1, tolerance, keep);
    std::vector<Position> out;
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (keep[i])
            out.push_back(chain[i]);
    if (reverse)
        std::reverse(out.begin(), out.end());
    return out;
}

// The anchors of a ring that shares no vertex change with any other: the smallest vertex and the
// one farthest from it, ties to the smaller. They depend only on the ring's points, so a ring
// and the hole that matches it (an enclave) choose the same ones.
std::pair<std::size_t, std::size_t> own_anchors(const Ring& ring, std::size_t n) {
    std::size_t first = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (key_of(ring[i]) < key_of(ring[first]))
            first = i;
    std::size_t second = first;
    double distance = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = std::hypot(ring[i].lng - ring[first].lng, ring[i].lat - ring[first].lat);
        if (d > distance || (d == distance && key_of(ring[i]) < key_of(ring[second]))) {
            distance = d;
            second = i;
        }
    }
    return {first, second};
}

constexpr double KM_PER_DEGREE = 6371.0088 * std::numbers::pi / 180.0;

} // namespace

std::vector<Feature> read_features(const QString& path) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(read_file(path), &error);
    if (error.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1: %2").arg(path, error.errorString()));
    std::vector<Feature> features;
    for (const QJsonValue& value : document.object().value(QStringLiteral("features")).toArray()) {
        const QJsonObject object = value.toObject();
        const QString where = QStringLiteral("%1, feature %2").arg(path).arg(features.size() + 1);
        Feature feature;
        const QJsonObject properties = object.value(QStringLiteral("properties")).toObject();
        // Numbers, booleans and nulls are left out, so property fails for such a key as if it were
        // absent.
        for (auto it = properties.begin(); it != properties.end(); ++it)
            if (it.value().isString())
                feature.properties.emplace_back(it.key().toStdString(),
                                                it.value().toString().toStdString());
        const QJsonObject geometry = object.value(QStringLiteral("geometry")).toObject();
        const QString type = geometry.value(QStringLiteral("type")).toString();
        const QJsonValue coordinates = geometry.value(QStringLiteral("coordinates"));
        if (type == QStringLiteral("Polygon")) {
            feature.polygons.push_back(read_polygon(coordinates, where));
        } else if (type == QStringLiteral("MultiPolygon")) {
            feature.multi = true;
            for (const QJsonValue& polygon : coordinates.toArray())
                feature.polygons.push_back(read_polygon(polygon, where));
        } else {
            fail(where + QStringLiteral(": geometry \"%1\" is not a polygon").arg(type));
        }
        features.push_back(std::move(feature));
    }
    if (features.empty())
        fail(path + QStringLiteral(": no features"));
    return features;
}

const std::string& property(const Feature& feature, const std::string& key, const QString& path) {
    for (const auto& [name, value] : feature.properties)
        if (name == key)
            return value;
    // No return follows, so this relies on fail never coming back.
    fail(QStringLiteral("%1: a feature has no \"%2\"").arg(path, QString::fromStdString(key)));
}

Feature rounded(Feature feature) {
    auto round5 = [](double v) { return std::nearbyint(v * 1e5) / 1e5; };
    std::vector<Polygon> polygons;
    for (const Polygon& polygon : feature.polygons) {
        Polygon kept;
        for (const Ring& ring : polygon) {
            Ring out;
            for (const Position& p : ring) {
                const Position q{round5(p.lng), round5(p.lat)};
                // Points that meet on the grid merge: (0,0), (0.000001,0), (1,0), (1,1), (0,0)
                // becomes (0,0), (1,0), (1,1), (0,0), which has four positions and is kept.
                if (out.empty() || q.lng != out.back().lng || q.lat != out.back().lat)
                    out.push_back(q);
            }
            if (!out.empty() &&
                (out.front().lng != out.back().lng || out.front().lat != out.back().lat))
                out.push_back(out.front());
            if (out.size() >= 4)
                kept.push_back(std::move(out));
            else if (kept.empty())
                break; // the outer boundary vanished: its holes go with it
        }
        if (!kept.empty())
            polygons.push_back(std::move(kept));
    }
    feature.polygons = std::move(polygons);
    return feature;
}

std::vector<Feature> simplified(std::vector<Feature> features, double tolerance_degrees) {
    // Which rings pass through each vertex.
    std::vector<Ring*> rings;
    // The pointers stay valid because no vector that holds rings is resized below. A ring's index
    // in this list is its identity in members.
    for (Feature& feature : features)
        for (Polygon& polygon : feature.polygons)
            for (Ring& ring : polygon)
                rings.push_back(&ring);
    std::map<VertexKey, std::vector<std::size_t>> members;
    for (std::size_t r = 0; r < rings.size(); ++r)
        for (const Position& p : *rings[r]) {
            std::vector<std::size_t>& list = members[key_of(p)];
            // Rings come in rising order, so looking at the last entry is enough to list a ring
            // once per vertex, its closing position included. The lists are therefore sorted, and
            // comparing two of them compares sets.
            if (list.empty() || list.back() != r)
                list.push_back(r);
        }

    // members still describes the original vertices after earlier rings have been replaced, so the
    // order of the rings does not affect which vertices are fixed.
    for (Ring* ring_pointer : rings) {
        Ring& ring = *ring_pointer;
        const std::size_t n = ring.size() - 1; // the last position repeats the first
        if (n < 4)
            continue;
        auto membership = [&](std::size_t i) -> const std::vector<std::size_t>& {
            return members.at(key_of(ring[i % n]));
        };
        std::vector<std::size_t> fixed;
        // Both sides of a change are fixed: with n of 5 and the sets A, A, AB, AB, A, indices 1 to
        // 4 stay. Adding n - 1 steps back one vertex without going below zero at index 0.
        for (std::size_t i = 0; i < n; ++i)
            if (membership(i) != membership(i + n - 1) || membership(i) != membership(i + 1))
                fixed.push_back(i);
        // A ring of its own (an island, an enclave and its hole) needs two anchors.
        if (fixed.size() < 2) {
            const auto [first, second] = own_anchors(ring, n);
            fixed = {std::min(first, second), std::max(first, second)};
            if (first == second)
                continue;
        }
        Ring out;
        for (std::size_t k = 0; k < fixed.size(); ++k) {
            const std::size_t from = fixed[k];
            // The last stretch wraps round: with n of 6 and fixed vertices 1 and 4, the stretches
            // are 1 to 4 and 4 to 7, and 7 % 6 is vertex 1 again.
            const std::size_t to = k + 1 < fixed.size() ? fixed[k + 1] : fixed.front() + n;
            std::vector<Position> chain;
            for (std::size_t i = from; i <= to; ++i)
                chain.push_back(ring[i % n]);
            std::vector<Position> kept = simplified_chain(std::move(chain), tolerance_degrees);
            // The end of a stretch is the start of the next, so it is left out here; the closing
            // position is added once after the loop.
            out.insert(out.end(), kept.begin(), kept.end() - 1);
        }
        out.push_back(out.front());
        if (out.size() >= 4)
            ring = std::move(out);
    }
    return features;
}

std::string feature_collection(const std::vector<Feature>& features) {
    std::string out = "{\"type\":\"FeatureCollection\",\"features\":[\n";
    for (std::size_t f = 0; f < features.size(); ++f) {
        const Feature& feature = features[f];
        out += "{\"type\":\"Feature\",\"properties\":{";
        for (std::size_t i = 0; i < feature.properties.size(); ++i) {
            if (i > 0)
                out += ',';
            out += json_string(feature.properties[i].first);
            out += ':';
            out += json_string(feature.properties[i].second);
        }
        // A MultiPolygon source keeps its type even with one polygon left. A feature with no
        // polygons also goes this way, as an empty list, so front() below has something to return.
        const bool multi = feature.multi || feature.polygons.size() != 1;
        out += multi ? "},\"geometry\":{\"type\":\"MultiPolygon\",\"coordinates\":"
                     : "},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":";
        if (multi) {
            out += '[';
            for (std::size_t i = 0; i < feature.polygons.size(); ++i) {
                if (i > 0)
                    out += ',';
                append_polygon(out, feature.polygons[i]);
            }
            out += ']';
        } else {
            append_polygon(out, feature.polygons.front());
        }
        out += f + 1 < features.size() ? "}},\n" : "}}\n";
    }
    out += "]}\n";
    return out;
}

// Counts the edges crossed by a ray towards greater longitudes; an odd count means inside. Holes
// need no special case: in a square from 0 to 10 with a hole from 4 to 6, the point (5,5) crosses
// the hole's edge and the outer edge, two flips, and is outside.
bool contains(const std::vector<Polygon>& polygons, Position point) {
    for (const Polygon& polygon : polygons) {
        bool inside = false;
        for (const Ring& ring : polygon)
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                const Position& a = ring[i];
                const Position& b = ring[j];
                // The latitude test counts a vertex level with the point for only one side and
                // rejects horizontal edges, so the division never meets a zero.
                if ((a.lat > point.lat) != (b.lat > point.lat) &&
                    point.lng < (b.lng - a.lng) * (point.lat - a.lat) / (b.lat - a.lat) + a.lng)
                    inside = !inside;
            }
        if (inside)
            return true;
    }
    return false;
}

double distance_to_boundary_km(const std::vector<Polygon>& polygons, Position point) {
    // A degree of longitude shrinks with the cosine of the latitude; the point's own latitude is
    // used for all edges. With no edges the result stays infinite.
    const double kx = KM_PER_DEGREE * std::cos(point.lat * std::numbers::pi / 180.0);
    const double ky = KM_PER_DEGREE;
    double best = std::numeric_limits<double>::infinity();
    for (const Polygon& polygon : polygons)
        for (const Ring& ring : polygon)
            for (std::size_t i = 1; i < ring.size(); ++i) {
                const double ax = (ring[i - 1].lng - point.lng) * kx;
                const double ay = (ring[i - 1].lat - point.lat) * ky;
                const double bx = (ring[i].lng - point.lng) * kx;
                const double by = (ring[i].lat - point.lat) * ky;
                const double dx = bx - ax;
                const double dy = by - ay;
                const double length2 = dx * dx + dy * dy;
                // Position along the edge of the spot nearest the point, held to the edge's ends.
                // With the point as origin, an edge from (3,-4) to (3,4) gives 32 / 64 = 0.5, so
                // the spot is (3,0), 3 km away. An edge of zero length uses its start.
                const double t =
                    length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
                best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
            }
    return best;
}

} // namespace soffiora::datatool
