// The world outline file: any bytes in; out the same rings in the drawing list and the country
// list, each point's trigonometry and projection finite, and each ring usable by the click
// test.
#include "fuzz_support.h"
#include "globe/globe_geometry.h"
#include "online/world_data.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const soffiora::WorldData world = soffiora::parse_world_data(json);
    const soffiora::GlobeProjector project(soffiora::GlobeViewport{});
    FUZZ_CHECK(world.polygons.size() == world.countries.size());
    for (std::size_t i = 0; i < world.polygons.size(); ++i) {
        const soffiora::WorldRingPtr& ring = world.polygons[i];
        FUZZ_CHECK(ring != nullptr);
        FUZZ_CHECK(world.countries[i].ring == ring);
        const soffiora::RingTrig trig = soffiora::ring_trig(ring);
        FUZZ_CHECK(trig.trig.size() == ring->size());
        for (std::size_t k = 0; k < ring->size(); ++k) {
            const soffiora::GeoPoint& p = (*ring)[k];
            if (!std::isfinite(p.lat) || !std::isfinite(p.lon))
                continue;
            const auto& [sin_lat, cos_lat, sin_lon, cos_lon] = trig.trig[k];
            for (double v : trig.trig[k])
                FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= 1.0);
            const soffiora::ProjectedPoint at = project(sin_lat, cos_lat, sin_lon, cos_lon);
            FUZZ_CHECK(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        }
        (void)soffiora::is_point_in_polygon(12.5, 41.9, *ring);
    }
    soffiora::GlobeOutlineCache cache;
    cache.update(world.polygons);
    FUZZ_CHECK(cache.rings.size() == world.polygons.size());
    return 0;
}
