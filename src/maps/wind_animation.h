#pragma once
// The wind map's particle animation: particles spawned in the provinces' boxes, moved 28 times
// a second by one chain of single-shot frames while the wind map is shown and the animation is
// on, in one of three styles.

#include "maps/wind_particles.h"
#include "session/session.h"
#include "session/var.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QTimer;

namespace soffiora {

class Canvas;
class FlatMap;

// The styles of the particles, in the style drop-down's order: each is its own id in the
// setting (particle_style reads it), shown translated (context "WindAnimation").
inline constexpr std::array<const char*, 3> ANIMATION_STYLES = {
    QT_TRANSLATE_NOOP("WindAnimation", "Scie (Flusso)"),
    QT_TRANSLATE_NOOP("WindAnimation", "Punti"), QT_TRANSLATE_NOOP("WindAnimation", "Frecce")};

class WindAnimation : public QObject {
    Q_OBJECT
public:
    // wind_map: the wind map, whose view and provinces' boxes the particles follow.
    WindAnimation(const Session& session, const FlatMap& wind_map, QObject* parent = nullptr);

    // Whether the wind map is the map now shown; the window pushes it at every tab change.
    void set_wind_shown(bool shown) { wind_shown = shown; }

    void _toggle_wind_animation();
    void _animate_wind();
    bool wind_animation_pending() const; // a frame is scheduled
    // The canvas was wiped: live particles go on without an item until they retire.
    void forget_items();

    // The two settings the wind map's controls show and edit.
    Var<bool>& animate_wind_var() { return animate_wind; }
    Var<QString>& animation_type_var() { return animation_type; }

    const std::vector<WindParticle>& particles() const { return wind_particles; }
    // Keeps the oldest count particles' records and drops the rest (their items stay drawn).
    void keep_oldest(std::size_t count) {
        if (count < wind_particles.size())
            wind_particles.resize(count);
    }
    QTimer* frame_timer() const { return wind_animation_job; }

private:
    void _spawn_particle(const ProjectionParams& params);
    void stop_wind_animation();

    const Session& session;
    const FlatMap& maps;
    Canvas* wind_canvas;
    bool wind_shown = false;
    Var<bool> animate_wind{true};
    Var<QString> animation_type{QString::fromUtf8(ANIMATION_STYLES[0])};
    std::vector<WindParticle> wind_particles;
    QTimer* wind_animation_job = nullptr; // single-shot, made at the first frame; active: pending
};

} // namespace soffiora
