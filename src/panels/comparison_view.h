#pragma once
// The "Confronto" tab of the analysis notebook: the compared places side by side. A table (a
// column a place, a row a figure, the best figure of a row in bold with a star, and "migliore"
// in what a screen reader reads), the expected wind production month by month as grouped bars
// with their legend, each place's wind rose as a small multiple, and per place the buttons to
// show it again, move it left or right and remove it; the exports of the comparison; a hint
// while it is empty; and, while the inputs differ from the places', the offer to apply them to
// all. All of it in a scroll area, so nothing is clipped on a small screen. It shows the
// Comparison it is handed and says what the user asked through signals.

#include "estimate/chart_picture.h"
#include "estimate/comparison.h"
#include "session/theme_kind.h"

#include <QString>
#include <QWidget>

#include <vector>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace soffiora {

// A chart picture drawn at a size, painted scaled into the widget on the theme's background.
class PictureView : public QWidget {
    Q_OBJECT
public:
    PictureView(QSize drawn_at, QWidget* parent = nullptr);
    void show_picture(ChartPicture picture, const QString& background);
    const ChartPicture& picture() const { return picture_; }
    const QString& background() const { return background_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize drawn_at_;
    ChartPicture picture_;
    QString background_;
};

class ComparisonView : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonView(QWidget* parent = nullptr);

    // The sizes the charts are drawn at.
    static constexpr int BARS_WIDTH = 560, BARS_HEIGHT = 230, ROSE_SIZE = 150;

    // --- Its widgets, for the window's tests and the accessibility checks ---
    QTableWidget* table() const { return table_; }
    QLabel* hint() const { return hint_; }
    PictureView* bars() const { return bars_; }
    const std::vector<PictureView*>& roses() const { return roses_; }
    QPushButton* export_pdf_button() const { return export_pdf_button_; }
    QPushButton* export_csv_button() const { return export_csv_button_; }
    QFrame* apply_bar() const { return apply_bar_; }
    QPushButton* apply_button() const { return apply_button_; }
    QScrollArea* scroll_area() const { return scroll_; }
    // The per-place buttons of column `place`: show, left, right, remove.
    enum class PlaceAction { show, left, right, remove };
    QPushButton* place_button(int place, PlaceAction action) const;
    int place_count() const { return static_cast<int>(comparison_.places.size()); }

    // Small: the notebook keeps the size its other tabs ask for, and this tab scrolls.
    QSize sizeHint() const override { return {120, 80}; }
    QSize minimumSizeHint() const override { return {60, 40}; }

public Q_SLOTS:
    void show_comparison(const Comparison& comparison);
    // The charts' backgrounds and texts in the theme's colours.
    void apply_theme(Theme theme);
    // The inputs shown differ from the places': offer to apply them (text: which inputs).
    void offer_apply(bool offered, const QString& text = QString());

Q_SIGNALS:
    void show_asked(int place);
    void move_asked(int place, int step);
    void remove_asked(int place);
    void apply_asked();
    void export_pdf_asked();
    void export_csv_asked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A change of language: every text of the tab said again, from the comparison shown.
    void changeEvent(QEvent* event) override;

private:
    // The bars beside the table when the tab is wide enough, else below it.
    void place_bars();
    void fill_table();
    void fill_charts();
    void fill_place_actions();
    void fit_table();

    Comparison comparison_;
    Theme theme_ = Theme::dark;

    QScrollArea* scroll_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* export_pdf_button_ = nullptr;
    QPushButton* export_csv_button_ = nullptr;
    QFrame* apply_bar_ = nullptr;
    QLabel* apply_text_ = nullptr;
    QPushButton* apply_button_ = nullptr;
    QTableWidget* table_ = nullptr;
    QGridLayout* figures_ = nullptr;
    QWidget* actions_ = nullptr;
    QHBoxLayout* actions_layout_ = nullptr;
    std::vector<std::vector<QPushButton*>> place_buttons_;
    QWidget* charts_ = nullptr;
    PictureView* bars_ = nullptr;
    QWidget* roses_box_ = nullptr;
    QGridLayout* roses_layout_ = nullptr;
    std::vector<PictureView*> roses_;
    std::vector<QLabel*> rose_titles_;
};

} // namespace soffiora
