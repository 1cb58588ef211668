/*
 * Converts between degrees and canvas pixels, and finds the place nearest to a position.
 * fit_projection makes the parameters, project and unproject apply them in opposite directions,
 * and zoom_projection derives a new set from an old one without touching it. The caller stores the
 * result and scales its drawn items by the returned factor.
 */
#include "maps/projection.h"

#include <algorithm>
#include <cmath>

namespace soffiora {

ProjectionParams fit_projection(const GeoBox& bounds, double width, double height) {
    const double lng_diff = bounds.max_lng - bounds.min_lng;
    const double lat_diff = bounds.max_lat - bounds.min_lat;
    double scale = 1;
    if (lng_diff > 0 && lat_diff > 0)
        scale = std::min((width - 2 * MAP_MARGIN) / lng_diff, (height - 2 * MAP_MARGIN) / lat_diff);
    else if (lng_diff > 0)
        scale = (width - 2 * MAP_MARGIN) / lng_diff;
    else if (lat_diff > 0)
        scale = (height - 2 * MAP_MARGIN) / lat_diff;
    // Bounds of 10 x 10 degrees on a 428 x 328 canvas allow 40 and 30 pixels per degree; the
    // smaller wins, giving offsets of 64 and 14.
    return {bounds.min_lng, bounds.max_lat, scale, (width - lng_diff * scale) / 2,
            (height - lat_diff * scale) / 2};
}

bool has_scale(const ProjectionParams& params) {
    return params.scale != 0 && std::isfinite(params.scale);
}

// Latitude grows northwards but y grows downwards, hence max_lat - lat.
QPointF project(const ProjectionParams& params, double lng, double lat) {
    return {params.offset_x + (lng - params.min_lng) * params.scale,
            params.offset_y + (params.max_lat - lat) * params.scale};
}

GeoPosition unproject(const ProjectionParams& params, QPointF point) {
    return {params.min_lng + (point.x() - params.offset_x) / params.scale,
            params.max_lat - (point.y() - params.offset_y) / params.scale};
}

std::optional<ZoomStep> zoom_projection(const ProjectionParams& params, double initial_scale,
                                        int delta, QPointF pivot) {
    const double factor = delta > 0 ? ZOOM_IN_FACTOR : ZOOM_OUT_FACTOR;
    const double new_scale = params.scale * factor;
    // Each limit applies only to steps towards it, so a scale already past one can still come
    // back.
    if (factor < 1 && new_scale < MIN_ZOOM * initial_scale)
        return std::nullopt;
    if (factor > 1 && new_scale > MAX_ZOOM * initial_scale)
        return std::nullopt;
    ZoomStep step{params, factor};
    step.params.scale = new_scale;
    // Keeps the map point under the pivot in place: with pivot 100, offset 40 and factor 1.15 the
    // offset becomes 31, and a point 60 pixels from it is now 69 away, again at 100.
    step.params.offset_x = pivot.x() + (params.offset_x - pivot.x()) * factor;
    step.params.offset_y = pivot.y() + (params.offset_y - pivot.y()) * factor;
    return step;
}

MarkerGeometry marker_geometry(QPointF point) {
    return {QRectF(point.x() - 7, point.y() - 7, 14, 14),
            QRectF(point.x() - 3, point.y() - 3, 6, 6)};
}

std::optional<LocationTable::value_type> nearest_location(const LocationTable& table, double lat,
                                                          double lng) {
    std::optional<LocationTable::value_type> best;
    double best_distance = 0;
    for (const auto& entry : table) {
        const auto& record = entry.second;
        if (!record.latitude || !record.longitude)
            continue;
        const double dlat = lat - *record.latitude;
        const double dlng = lng - *record.longitude;
        const double distance = dlat * dlat + dlng * dlng;
        // The test for an empty best is needed because best_distance starts at 0, which no
        // distance could beat.
        if (!best || distance < best_distance) {
            best = entry;
            best_distance = distance;
        }
    }
    return best;
}

} // namespace soffiora
