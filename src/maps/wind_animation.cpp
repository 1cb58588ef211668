// The wind map's particle animation: one chain of single-shot frames, 35 ms apart.
#include "maps/wind_animation.h"

#include "canvas/canvas.h"
#include "maps/flat_map.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace soffiora {
// Keeps references to session and wind_map, so both must outlive this object. The canvas pointer
// is taken once, and a null one is tolerated because the methods that use it test it first.
WindAnimation::WindAnimation(const Session& session, const FlatMap& wind_map, QObject* parent)
    : QObject(parent), session(session), maps(wind_map), wind_canvas(wind_map.canvas()) {}

// Items and records go together, so the next start spawns a full new set. The timer object stays
// for reuse.
void WindAnimation::stop_wind_animation() {
    if (wind_animation_job)
        wind_animation_job->stop();
    if (wind_canvas)
        wind_canvas->delete_tag(QStringLiteral("particle"));
    wind_particles.clear();
}

// Only the pointers are dropped. The records still count towards MAX_WIND_PARTICLES, so new
// particles with items come in gradually as the old ones retire.
void WindAnimation::forget_items() {
    for (auto& particle : wind_particles)
        particle.id = nullptr;
}

bool WindAnimation::wind_animation_pending() const {
    return wind_animation_job && wind_animation_job->isActive();
}

// Flips nothing itself: it applies the current setting and wind_shown, so call it after either has
// changed.
void WindAnimation::_toggle_wind_animation() {
    if (animate_wind.get() && wind_shown)
        _animate_wind();
    else
        stop_wind_animation();
}

void WindAnimation::_animate_wind() {
    if (!wind_animation_job) {
        wind_animation_job = new QTimer(this);
        wind_animation_job->setSingleShot(true);
        connect(wind_animation_job, &QTimer::timeout, this, [this] { _animate_wind(); });
    }
    // One chain only: a frame run early restarts the cadence.
    wind_animation_job->stop();
    // The timer also leads here, so switching the setting off or leaving the map ends the chain at
    // the next frame at the latest.
    if (!animate_wind.get() || !wind_shown || !wind_canvas) {
        stop_wind_animation();
        return;
    }
    const auto& params = maps.projection();
    if (!params || !has_scale(*params)) {
        // Without a usable projection nothing can be placed; existing particles stay where they
        // are until a retry finds one.
        wind_animation_job->start(WIND_RETRY_MS);
        return;
    }
    const double w = wind_canvas_width(wind_canvas->canvas_width());
    const double h = wind_canvas_height(wind_canvas->canvas_height());

    // Whatever wiped the canvas since the last frame (a full drawing, the globe), only items
    // still on it are moved; checked before any new item can take a freed item's address.
    if (!wind_particles.empty()) {
        // A stored pointer may belong to an item already freed, so it is only compared as an
        // address here, not dereferenced.
        const auto on_canvas = wind_canvas->find_withtag(QStringLiteral("particle"));
        const QSet<QGraphicsItem*> live(on_canvas.begin(), on_canvas.end());
        for (WindParticle& particle : wind_particles)
            if (particle.id && !live.contains(particle.id))
                particle.id = nullptr;
    }

    // The first frame fills the whole set; later ones replace what retired in the frame before.
    // Without the break, a spawn that adds nothing would loop forever.
    while (wind_particles.size() < static_cast<size_t>(MAX_WIND_PARTICLES)) {
        const size_t before = wind_particles.size();
        _spawn_particle(*params);
        if (wind_particles.size() == before)
            break; // no province boxes known
    }

    const ParticleStyle style = particle_style(animation_type.get());
    Canvas* canvas = wind_canvas;
    // The predicate moves each particle as well as testing it, newly spawned ones included. The
    // item is deleted before its record goes, since the record holds the pointer to it.
    std::erase_if(wind_particles, [&](WindParticle& particle) {
        const ParticleStep step = step_particle(particle, w, h);
        if (!step.alive) {
            if (particle.id)
                canvas->delete_item(particle.id);
            return true;
        }
        if (particle.id)
            Canvas::set_coords(particle.id,
                               particle_coords(style, particle.x, particle.y, step.dx, step.dy));
        return false;
    });
    // Armed only once the work is done, so a slow frame delays the next one instead of overlapping
    // it.
    wind_animation_job->start(WIND_FRAME_MS);
}

void WindAnimation::_spawn_particle(const ProjectionParams& params) {
    if (!wind_canvas)
        return;
    auto seed = spawn_particle(maps.bounds(), session.province_wind, params, shared_rng());
    if (!seed)
        return;
    WindParticle particle = seed->particle;
    const QString color = QString::fromStdString(seed->color);
    const QStringList tags{QStringLiteral("particle")};
    const ParticleStyle style = particle_style(animation_type.get());
    // The same step formula as step_particle, needed now to orient the first drawing. Speed 2 at
    // 45 degrees gives dx 1.41 and dy -1.41, up and to the right.
    const double dx = particle.speed * std::cos(particle.angle);
    const double dy = -particle.speed * std::sin(particle.angle);
    const QVector<QPointF> coords = particle_coords(style, particle.x, particle.y, dx, dy);
    if (style == ParticleStyle::dots) {
        particle.id = wind_canvas->create_oval(QRectF(coords[0], coords[1]), color, QString(), 0,
                                               tags, z::particles);
    } else {
        Stroke stroke;
        stroke.color = color;
        stroke.width = style == ParticleStyle::arrows ? 1.0 : 1.5;
        if (style == ParticleStyle::arrows) {
            stroke.arrow = Arrow::last;
            stroke.arrow_shape = {5, 6, 2}; // a small head for a short arrow
        }
        particle.id = wind_canvas->create_line(coords, stroke, tags, z::particles);
    }
    wind_particles.push_back(particle);
}

} // namespace soffiora
