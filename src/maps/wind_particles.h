#pragma once
// The wind map's drifting particles: where they are born, how fast they go, how they move and
// retire, and where their item goes in each style.

#include "maps/geo_map.h"
#include "maps/projection.h"

#include <QPointF>
#include <QString>
#include <QVector>

#include <map>
#include <optional>
#include <random>
#include <string>

class QGraphicsItem;
class QTimer; // the frame timer the window keeps

namespace soffiora {

inline constexpr int MAX_WIND_PARTICLES = 120;
inline constexpr int WIND_FRAME_MS = 35;
inline constexpr int WIND_RETRY_MS = 100; // while the wind map has no projection yet

// The program's one pseudo-random generator for the particles.
std::mt19937& shared_rng();

struct WindParticle {
    double x = 0; // head position on the wind canvas, px
    double y = 0;
    double speed = 0; // px per frame; negative below about 2147 kWh (the particle drifts back)
    double angle = 0; // radians, counter-clockwise from +x
    int life = 0;     // frames left
    QGraphicsItem* id = nullptr; // the particle's item; none after a full drawing wiped it
};

enum class ParticleStyle { trails, dots, arrows };
// "Punti" and "Frecce"; every other text draws trails, as "Scie (Flusso)" does.
ParticleStyle particle_style(const QString& animation_type);

// 0.8 px per frame at 2800 kWh, 4.6 at 5900, unclamped.
double particle_speed(double kwh);

struct ParticleSeed {
    WindParticle particle; // without an item
    double kwh = 0;
    std::string color; // of the province's peak
};
// A particle at a uniformly random point of the box of a uniformly chosen province, heading
// 45 +- 18 degrees, living 18 to 48 frames. Nothing when no box is known.
std::optional<ParticleSeed> spawn_particle(const std::map<QString, GeoBox>& province_bounds,
                                           const std::map<std::string, double>& province_wind,
                                           const ProjectionParams& params, std::mt19937& rng);

// A canvas not laid out yet (under 50 px) counts as 400 x 500.
double wind_canvas_width(int width);
double wind_canvas_height(int height);

struct ParticleStep {
    double dx = 0;
    double dy = 0;
    bool alive = true;
};
// Moves one particle one frame; it retires when its life runs out or it leaves 0..w x 0..h.
ParticleStep step_particle(WindParticle& particle, double width, double height);

// The item's coordinates for a head at (x, y) that moved by (dx, dy): a 4 px box for dots, a
// segment as long as the step for arrows, 1.6 steps long for trails.
QVector<QPointF> particle_coords(ParticleStyle style, double x, double y, double dx, double dy);

} // namespace soffiora
