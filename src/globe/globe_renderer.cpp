// The globe drawing: disc, graticule, country outlines (or the fallback continents), the
// highlighted country, the target marker and the hint, drawn anew each time.
#include "canvas/canvas.h"
#include "globe/globe.h"
#include "globe/globe_style.h"

namespace soffiora {

namespace {

Stroke solid(const QString& color, double width) {
    Stroke stroke;
    stroke.color = color;
    stroke.width = width;
    return stroke;
}

// Lines the drawing never changes: the graticule and the fallback continents.
const std::vector<RingTrig>& fixed_lines(bool fallback) {
    // Each line is copied into a shared ring because ring_trig takes a shared pointer and its
    // result holds on to it; the temporary list may then go.
    static const auto build = [](const std::vector<WorldRing>& lines) {
        std::vector<RingTrig> out;
        for (const WorldRing& line : lines)
            out.push_back(ring_trig(std::make_shared<const WorldRing>(line)));
        return out;
    };
    // Both sets are built on the first call, whichever one is asked for, and live until the
    // program ends, so the returned reference stays valid.
    static const std::vector<RingTrig> graticule = build(graticule_lines());
    static const std::vector<RingTrig> continents = build(fallback_continent_lines());
    return fallback ? continents : graticule;
}

// Projects one line and hands each visible run (two or more points) to draw.
template <typename Draw>
void project_runs(const GlobeProjector& project, const RingTrig& line,
                  std::vector<ProjectedPoint>& scratch, Draw&& draw) {
    // Clearing keeps the capacity, so one buffer serves line after line without a new allocation
    // once it has grown to the longest.
    scratch.clear();
    // The four values must arrive in the order ring_trig stores them: sin lat, cos lat, sin lon,
    // cos lon.
    for (const auto& t : line.trig)
        scratch.push_back(project(t[0], t[1], t[2], t[3]));
    // Depths 0.5, 0.1, -0.2, 0.3, 0.4 give the runs [0, 2) and [3, 5): the line breaks where it
    // passes behind the globe instead of being joined straight across the gap.
    for (const auto& [first, last] : visible_runs(scratch)) {
        QVector<QPointF> run;
        run.reserve(qsizetype(last - first));
        for (std::size_t i = first; i < last; ++i)
            run.append(QPointF(scratch[i].x, scratch[i].y));
        draw(std::move(run));
    }
}

} // namespace

// Clears the canvas and rebuilds the picture from the current centre, outlines, highlight and
// marker, so callers change those first and redraw afterwards. The order of the steps is the
// stacking order: a disc drawn later would cover the lines.
void Globe::_draw_3d_globe(Canvas* canvas) {
    if (!canvas)
        return;
    canvas->delete_all();
    const GlobeViewport view = globe_draw_viewport(canvas->canvas_width(), canvas->canvas_height(),
                                                   globe_center_lat, globe_center_lon);
    const GlobeProjector project(view);
    // For a 400 x 400 canvas this is 400 / 2.3, about 173.9, so the disc runs from about 26.1 to
    // 373.9 in both directions.
    const double r = view.radius();
    const double cx = view.cx();
    const double cy = view.cy();
    // One z for everything: later items lie above earlier ones, as they are drawn.
    constexpr double zz = z::polygons;

    canvas->create_oval(QRectF(QPointF(cx - r, cy - r), QPointF(cx + r, cy + r)),
                        globe_style::DISC_FILL, globe_style::DISC_OUTLINE, 2,
                        {globe_style::TAG, globe_style::TAG_DISC}, zz);

    std::vector<ProjectedPoint> scratch;
    const auto draw_lines = [&](const std::vector<RingTrig>& lines, const Stroke& stroke,
                                const QStringList& tags) {
        for (const RingTrig& line : lines)
            project_runs(project, line, scratch, [&](QVector<QPointF>&& run) {
                canvas->create_line(run, stroke, tags, zz);
            });
    };
    draw_lines(fixed_lines(false), solid(globe_style::GRATICULE, 1),
               {globe_style::TAG, globe_style::TAG_GRATICULE});

    if (!world_polygons.empty()) {
        // One pointer comparison per ring when set_outlines has already filled the cache.
        globe_outline_cache.update(world_polygons);
        // An empty name counts as no highlight; otherwise it would match the rings whose feature
        // had no NAME and light them all.
        const bool highlighting = highlighted_country_name && !highlighted_country_name->isEmpty();
        const Stroke outline = solid(globe_style::OUTLINE, 1);
        const QStringList outline_tags{globe_style::TAG, globe_style::TAG_OUTLINE};
        std::vector<QVector<QPointF>> set_aside; // the highlighted country goes on top
        for (std::size_t i = 0; i < globe_outline_cache.rings.size(); ++i) {
            // Ring i and country i are the same ring, because parse_world_data appends to both
            // lists together. A country made of several rings has one entry for each, all with its
            // name, so all of them are highlighted.
            const bool highlighted = highlighting && i < world_countries_polygons.size() &&
                                     world_countries_polygons[i].name == *highlighted_country_name;
            project_runs(project, globe_outline_cache.rings[i], scratch,
                         [&](QVector<QPointF>&& run) {
                             if (highlighted)
                                 set_aside.push_back(std::move(run));
                             else
                                 canvas->create_line(run, outline, outline_tags, zz);
                         });
        }
        const Stroke highlight = solid(globe_style::HIGHLIGHT, 2);
        const QStringList highlight_tags{globe_style::TAG, globe_style::TAG_HIGHLIGHT};
        // A neighbour may share a border with the highlighted country and come later in the list;
        // waiting until the loop is over keeps its 1 px line from covering this 2 px one.
        for (const auto& run : set_aside)
            canvas->create_line(run, highlight, highlight_tags, zz);
    } else {
        draw_lines(fixed_lines(true), solid(globe_style::OUTLINE, 2),
                   {globe_style::TAG, globe_style::TAG_FALLBACK});
    }

    if (marker && marker->lat && marker->lon) {
        // The marker is kept in degrees, while the projector takes radians.
        const ProjectedPoint p = project(*marker->lat * DEG, *marker->lon * DEG);
        // Stricter than the rule for lines: at z = -0.03 an outline is still drawn but the marker
        // is not.
        if (p.z >= 0) { // the marker needs the visible hemisphere proper
            const QStringList tags{globe_style::TAG, globe_style::TAG_TARGET};
            canvas->create_oval(QRectF(QPointF(p.x - 10, p.y - 10), QPointF(p.x + 10, p.y + 10)),
                                QString(), globe_style::TARGET, 2, tags, zz);
            canvas->create_oval(QRectF(QPointF(p.x - 4, p.y - 4), QPointF(p.x + 4, p.y + 4)),
                                globe_style::TARGET, QString(), 0, tags, zz);
            // The text is centred 18 px above the point, which is 8 px above the top of the 10 px
            // ring.
            if (!marker->name.isEmpty())
                canvas->create_text(QPointF(p.x, p.y - 18), marker->name, Anchor::center,
                                    globe_style::label_font(), globe_style::LABEL,
                                    {globe_style::TAG, globe_style::TAG_LABEL}, zz);
        }
    }

    canvas->create_text(QPointF(15, 15), globe_style::HINT_TEXT, Anchor::nw,
                        globe_style::hint_font(), globe_style::hint_color(session.current_theme),
                        {globe_style::TAG, globe_style::TAG_HINT}, zz);
}

// With no active canvas this does nothing, and the changed state waits for the next drawing.
void Globe::_redraw_active_globe() {
    if (active_canvas)
        _draw_3d_globe(active_canvas);
}

bool Globe::globe_on_screen() const {
    Canvas* canvas = active_canvas;
    if (!canvas)
        return false;
    const QWidget* window = canvas->window();
    // Qt still reports a minimised window as visible, so both tests are needed.
    if (!window->isVisible() || window->isMinimized())
        return false;
    return canvas->isVisible(); // hidden too while the enlarged view covers the maps
}

} // namespace soffiora
