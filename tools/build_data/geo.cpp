#include "build_data/geo.h"

#include "build_data/text_io.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace soffiora::datatool {
namespace {

Ring read_ring(const QJsonValue& value, const QString& where) {
    if (!value.isArray())
        fail(where + QStringLiteral(": a ring is not a list"));
    Ring ring;
    for (const QJsonValue& position : value.toArray()) {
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

bool contains(const std::vector<Polygon>& polygons, Position point) {
    for (const Polygon& polygon : polygons) {
        bool inside = false;
        for (const Ring& ring : polygon)
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                const Position& a = ring[i];
                const Position& b = ring[j];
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
                const double t =
                    length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
                best = std::min(best, std::hypot(ax + t * dx, ay + t * dy));
            }
    return best;
}

} // namespace soffiora::datatool
