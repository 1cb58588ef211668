/*
 * Computes a particle's life as plain numbers, without touching a canvas. A spawn picks a province
 * box and a point in it, projects that point to pixels and derives colour and speed from the
 * province's peak. Each step then moves the head and reports the displacement, from which the
 * coordinates of the drawn item follow. Randomness enters through the generator passed in, so a
 * caller with a fixed seed gets a repeatable sequence.
 */
#include "maps/wind_particles.h"

#include "maps/map_style.h"
#include "model/wind_climate.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace soffiora {

std::mt19937& shared_rng() {
    // Seeded once, at the first call; later callers advance the same state.
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

ParticleStyle particle_style(const QString& animation_type) {
    if (animation_type == QStringLiteral("Punti"))
        return ParticleStyle::dots;
    if (animation_type == QStringLiteral("Frecce"))
        return ParticleStyle::arrows;
    return ParticleStyle::trails;
}

double particle_speed(double kwh) {
    // Linear in kwh: 4350 is halfway along the 3100 span and gives 0.8 + 0.5 * 3.8 = 2.7.
    return 0.8 + (kwh - 2800) / 3100 * 3.8;
}

std::optional<ParticleSeed> spawn_particle(const std::map<QString, GeoBox>& province_bounds,
                                           const std::map<std::string, double>& province_wind,
                                           const ProjectionParams& params, std::mt19937& rng) {
    // Must come first: size() - 1 on an empty map would wrap to a huge index.
    if (province_bounds.empty())
        return std::nullopt;
    std::uniform_int_distribution<size_t> pick(0, province_bounds.size() - 1);
    const auto chosen = std::next(province_bounds.begin(), static_cast<long>(pick(rng)));
    const GeoBox& box = chosen->second;
    const double lng = std::uniform_real_distribution<double>(box.min_lng, box.max_lng)(rng);
    const double lat = std::uniform_real_distribution<double>(box.min_lat, box.max_lat)(rng);
    const QPointF at = project(params, lng, lat);

    // The name is capitalised for the lookup, so province_wind needs capital keys; a province not
    // found takes the default peak.
    const auto peak = province_wind.find(chosen->first.toUpper().toStdString());
    const double kwh = peak != province_wind.end() ? peak->second : DEFAULT_PROVINCE_PEAK;

    ParticleSeed seed;
    seed.kwh = kwh;
    seed.color = get_wind_color(kwh);
    seed.particle.x = at.x();
    seed.particle.y = at.y();
    seed.particle.speed = particle_speed(kwh);
    // Between 27 and 63 degrees.
    const double degrees = 45 + std::uniform_real_distribution<double>(-18, 18)(rng);
    seed.particle.angle = degrees * std::numbers::pi / 180;
    seed.particle.life = std::uniform_int_distribution<int>(18, 48)(rng);
    return seed;
}

double wind_canvas_width(int width) {
    // 49 becomes 400 while 50 stays 50; the bounds test would otherwise retire particles almost at
    // once on a tiny canvas.
    return width < 50 ? 400.0 : width;
}
double wind_canvas_height(int height) {
    return height < 50 ? 500.0 : height;
}

ParticleStep step_particle(WindParticle& particle, double width, double height) {
    ParticleStep step;
    step.dx = particle.speed * std::cos(particle.angle);
    step.dy = -particle.speed * std::sin(particle.angle);
    particle.x += step.dx;
    particle.y += step.dy;
    particle.life -= 1;
    // Life is tested after the decrement, so a life of 18 survives 17 steps and retires on the
    // 18th. Positions exactly on an edge still count as inside.
    step.alive = particle.life > 0 && particle.x >= 0 && particle.x <= width && particle.y >= 0 &&
                 particle.y <= height;
    return step;
}

QVector<QPointF> particle_coords(ParticleStyle style, double x, double y, double dx, double dy) {
    switch (style) {
    case ParticleStyle::dots:
        return {QPointF(x - 2, y - 2), QPointF(x + 2, y + 2)};
    case ParticleStyle::arrows:
        return {QPointF(x - dx, y - dy), QPointF(x, y)};
    case ParticleStyle::trails:
        break;
    }
    // The tail lies behind the head: a step of (2, -2) puts it at (x - 3.2, y + 3.2).
    return {QPointF(x - 1.6 * dx, y - 1.6 * dy), QPointF(x, y)};
}

} // namespace soffiora
