#pragma once
// GeoJSON as the data builder needs it: reading the sources' polygons, writing the program's map
// files with rounded coordinates, and the point-in-province check of the places.

#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace soffiora::datatool {

struct Position {
    double lng = 0;
    double lat = 0;
};
using Ring = std::vector<Position>;
using Polygon = std::vector<Ring>; // outer boundary first, then holes

struct Feature {
    using Properties = std::vector<std::pair<std::string, std::string>>;
    Properties properties; // written in this order
    std::vector<Polygon> polygons;
    bool multi = false; // written as a MultiPolygon
};

// Reads a FeatureCollection of Polygon and MultiPolygon features, with their text properties;
// any other geometry, or a malformed one, fails.
std::vector<Feature> read_features(const QString& path);
// The text property of a feature; fails when the source lacks it.
const std::string& property(const Feature& feature, const std::string& key, const QString& path);

// Rounds every position to 5 decimals, drops repeated positions and rings left with fewer than
// four positions (a closed triangle), so the written file stays valid GeoJSON.
Feature rounded(Feature feature);

// Douglas-Peucker on the plate carrée plane (degrees), keeping shared borders shared: every
// vertex where the set of rings through it changes stays, and each stretch between two such
// vertices is simplified the same way in every ring that holds it, so neighbours keep meeting
// without gaps or overlaps. A ring that would fall below four positions stays as it was.
std::vector<Feature> simplified(std::vector<Feature> features, double tolerance_degrees);

// One feature a line, members in a fixed order: the same input gives the same bytes.
std::string feature_collection(const std::vector<Feature>& features);

// True when the point lies inside one of the polygons (holes excluded).
bool contains(const std::vector<Polygon>& polygons, Position point);
// Shortest distance in km from the point to any ring edge (local equirectangular measure, good
// to well under a percent over the few kilometres it is used for).
double distance_to_boundary_km(const std::vector<Polygon>& polygons, Position point);

} // namespace soffiora::datatool
