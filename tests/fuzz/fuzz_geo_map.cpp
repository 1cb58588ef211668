// A map file: any bytes in, read as a region file and as a province file; out features whose
// boxes are ordered, bounds that fit a canvas, and every counted position projected inside it.
#include "fuzz_support.h"
#include "maps/geo_map.h"
#include "maps/projection.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double WIDTH = 600, HEIGHT = 480;

bool ordered(const soffiora::GeoBox& b) {
    return b.min_lng <= b.max_lng && b.min_lat <= b.max_lat;
}

void check_map(const soffiora::GeoMap& map) {
    for (const soffiora::GeoFeature& feature : map.features)
        if (const auto box = soffiora::feature_box(feature))
            FUZZ_CHECK(ordered(*box));

    const soffiora::GeoBox bounds = soffiora::get_map_bounds(map);
    FUZZ_CHECK(ordered(bounds));
    const soffiora::ProjectionParams params = soffiora::fit_projection(bounds, WIDTH, HEIGHT);
    if (!soffiora::has_scale(params) || !std::isfinite(params.offset_x) ||
        !std::isfinite(params.offset_y))
        return; // spans beyond any double's reach: nothing to draw
    // The fit keeps a margin on the tighter axis; allow for rounding over huge spans.
    const double slack = 1e-6 * (WIDTH + HEIGHT);
    const auto check_position = [&](const soffiora::GeoPosition& p) {
        if (!soffiora::position_counts(p))
            return;
        const QPointF at = soffiora::project(params, p.lng, p.lat);
        FUZZ_CHECK(at.x() >= -slack && at.x() <= WIDTH + slack);
        FUZZ_CHECK(at.y() >= -slack && at.y() <= HEIGHT + slack);
    };
    for (const soffiora::GeoFeature& feature : map.features) {
        for (const auto& ring : feature.rings)
            for (const soffiora::GeoPosition& p : ring)
                check_position(p);
        for (const soffiora::GeoPosition& p : feature.loose)
            check_position(p);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const soffiora::MapKind kind : {soffiora::MapKind::regions, soffiora::MapKind::provinces})
        if (const auto map = soffiora::parse_geo_map(json, kind))
            check_map(*map);
    return 0;
}
