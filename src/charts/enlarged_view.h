#pragma once
// The enlarged view: one component of the analysis (the monthly table, the bar chart, the rose
// or the solar chart) at the full size of the map area. It is a page: the analysis side shows it
// in the map notebook's place when it opens (opened()) and the notebook again when it closes
// (closed()); the view itself lays out nothing but its own contents.

#include "estimate/chart_kinds.h"
#include "estimate/report_data.h"
#include "model/production.h"
#include "model/wind_climate.h"
#include "session/session.h"

#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;

namespace soffiora {

// The thin border of every chart canvas, small and enlarged, in its own colour whatever the
// theme.
inline const QString CHART_BORDER_COLOR = QStringLiteral("#e1e8ed");

// The title over the enlarged component of the given kind.
QString fullscreen_title(ChartKind kind);

class EnlargedView : public QWidget {
    Q_OBJECT
public:
    explicit EnlargedView(const Session& session, QWidget* parent = nullptr);

    // Opens (or switches to) the component of the given kind, showing the estimate shown.
    void _open_fullscreen(ChartKind kind, const ReportData& shown);
    // A new result: the open component shows it.
    void _redraw_fullscreen_component(const ReportData& shown);
    void _close_fullscreen();
    // The theme changed: the enlarged bar chart or rose takes the charts' background; the solar
    // chart, whose texts and grid follow the theme, is drawn again in the theme's colours.
    void apply_theme(Theme theme);

    bool active() const { return fullscreen_active; }
    const std::optional<ChartKind>& type() const { return fullscreen_type; }
    QWidget* component() const { return fs_widget; }
    const WindDistribution& distribution() const { return fs_distribution; }
    const WindRoseData& rose() const { return fs_rose; }
    const SolarData& solar() const { return fs_solar; }

Q_SIGNALS:
    // The view has opened (or switched to another component): it is to be shown.
    void opened();
    // The view has closed: the map notebook is to be shown again.
    void closed();

protected:
    // A change of language: the open component's texts, and its picture drawn again.
    void changeEvent(QEvent* event) override;

private:
    void set_close_texts(QPushButton* close);
    void _draw_fullscreen_chart(); // at the enlarged canvas's current size
    void _fill_fullscreen_table();

    const Session& session;
    bool fullscreen_active = false;
    std::optional<ChartKind> fullscreen_type;
    QWidget* fs_widget = nullptr; // the enlarged component; kept, hidden, after closing
    // The data the view shows: taken when it opens, replaced by each refresh.
    WindDistribution fs_distribution{};
    WindRoseData fs_rose{};
    SolarData fs_solar{};
};

} // namespace soffiora
