#pragma once
// The world's country outlines as read from a GeoJSON file: what the online side downloads and
// reads and the globe draws. Plain values, shared between threads only by handing them over.

#include <QString>

#include <memory>
#include <vector>

namespace soffiora {

// A position as GeoJSON orders it: longitude, then latitude, in degrees.
struct GeoPoint {
    double lon = 0;
    double lat = 0;
};
using WorldRing = std::vector<GeoPoint>;

// Each ring is stored once; the drawing list and the country list share it.
using WorldRingPtr = std::shared_ptr<const WorldRing>;

struct CountryRing {
    WorldRingPtr ring;
    QString name; // the feature's "NAME"; empty when it has none
};

struct WorldData {
    std::vector<WorldRingPtr> polygons; // drawing order
    std::vector<CountryRing> countries; // the same rings, same order, with their names
};

} // namespace soffiora
