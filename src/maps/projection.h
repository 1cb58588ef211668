#pragma once
// The plate carrée projection of a flat map fitted to its canvas, its inverse, the wheel zoom,
// the current-place marker's geometry and the nearest place to a clicked point.

#include "maps/geo_map.h"
#include "model/locations.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace soffiora {

// Position (lng, lat) lies at x = offset_x + (lng - min_lng) * scale,
// y = offset_y + (max_lat - lat) * scale: the same pixels per degree on both axes.
struct ProjectionParams {
    double min_lng = 0;
    double max_lat = 0;
    double scale = 0; // pixels per degree
    double offset_x = 0;
    double offset_y = 0;
};

// A record usable for projecting: a canvas not laid out yet can fit to a scale of 0, which
// counts as no projection at all.
bool has_scale(const ProjectionParams& params);

inline constexpr double MAP_MARGIN = 14; // pixels, on the tighter axis

// Centres the bounds on a width x height canvas with MAP_MARGIN on the tighter axis. A span of
// zero degrees on one axis leaves the other to decide; a single point gets 1 px per degree.
ProjectionParams fit_projection(const GeoBox& bounds, double width, double height);

QPointF project(const ProjectionParams& params, double lng, double lat);
GeoPosition unproject(const ProjectionParams& params, QPointF point);

// One wheel step about the pivot. Steps of 1.15 (delta > 0) and 0.85 (otherwise, a delta of 0
// included), refused below 0.8 and above 15 times the fitted scale: from the fitted view one
// step out and nineteen in.
inline constexpr double ZOOM_IN_FACTOR = 1.15;
inline constexpr double ZOOM_OUT_FACTOR = 0.85;
inline constexpr double MIN_ZOOM = 0.8;
inline constexpr double MAX_ZOOM = 15.0;
struct ZoomStep {
    ProjectionParams params;
    double factor = 1;
};
std::optional<ZoomStep> zoom_projection(const ProjectionParams& params, double initial_scale,
                                        int delta, QPointF pivot);

// The red disc and the white dot of the current-place marker around its point.
struct MarkerGeometry {
    QRectF outer;
    QRectF inner;
};
MarkerGeometry marker_geometry(QPointF point);

// The place of the table nearest to (lat, lng) in squared degrees, walking the table in label
// order; a later place wins only when strictly nearer, so ties go to the label sorting first.
// Places without coordinates are skipped; nothing when none has them.
std::optional<LocationTable::value_type> nearest_location(const LocationTable& table, double lat,
                                                          double lng);

} // namespace soffiora
