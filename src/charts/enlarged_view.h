#pragma once
// The enlarged view: one component of the analysis (the monthly table, the bar chart, the rose
// or the solar chart) at the full size of the map area, in place of the map notebook, until it
// is closed.

#include "model/production.h"
#include "model/wind_climate.h"
#include "session/session.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace soffiora {

// The thin border of every chart canvas, small and enlarged, in its own colour whatever the
// theme.
inline const QString CHART_BORDER_COLOR = QStringLiteral("#e1e8ed");

// The title over the enlarged component of the given kind ("table", "chart", "rose", "solar").
QString fullscreen_title(const QString& comp_type);

class EnlargedView : public QObject {
    Q_OBJECT
public:
    // panel: the widget whose grid holds the map notebook in row 1, column 0; the view stands
    // in the notebook's cell while it is open.
    EnlargedView(const Session& session, QWidget* panel, QWidget* notebook,
                 QObject* parent = nullptr);

    // Opens (or switches to) the component of the given kind, showing the latest results or,
    // before any, the model's estimate for the place of this label.
    void _open_fullscreen(const QString& comp_type, const QString& place_label);
    // A new result: the open component shows it.
    void _redraw_fullscreen_component(const WindDistribution& distribution,
                                      const WindRoseData& rose_data);
    void _close_fullscreen();
    // The theme changed: the enlarged bar chart or rose takes the charts' background; the solar
    // chart, whose texts and grid follow the theme, is drawn again in the theme's colours.
    void apply_theme(const QString& chart_background);

    bool active() const { return fullscreen_active; }
    const std::optional<QString>& type() const { return fullscreen_type; }
    QWidget* overlay() const { return fullscreen_overlay; }
    QWidget* component() const { return fs_widget; }
    const WindDistribution& distribution() const { return fs_distribution; }
    const WindRoseData& rose() const { return fs_rose; }
    const SolarData& solar() const { return fs_solar; }

Q_SIGNALS:
    // The view has closed and the map notebook is back in its place.
    void closed();

private:
    void _draw_fullscreen_chart(); // at the enlarged canvas's current size
    void _fill_fullscreen_table();

    const Session& session;
    QWidget* panel;
    QWidget* notebook;
    QWidget* fullscreen_overlay = nullptr; // the view's host, placed only while open
    bool fullscreen_active = false;
    std::optional<QString> fullscreen_type;
    QWidget* fs_widget = nullptr; // the enlarged component; kept, hidden, after closing
    // The data the view shows: taken when it opens, replaced by each refresh.
    WindDistribution fs_distribution{};
    WindRoseData fs_rose{};
    SolarData fs_solar{};
};

} // namespace soffiora
