#pragma once
// Column weights that share only the room beyond what the columns ask for (or the shortfall),
// as weighted grids do; a plain QGridLayout stretch shares the whole width instead, which
// would starve the wide analysis panel. Re-applied on every resize and layout change.

#include <QEvent>
#include <QGridLayout>
#include <QWidget>

#include <vector>

namespace soffiora {

// How a grid with column weights shares its width: every column gets its requested width plus
// (or, when the room is short, minus) a share of the difference in proportion to its weight;
// columns of weight 0 keep their requested width. Never below 1 px.
std::vector<int> weighted_column_widths(const std::vector<int>& requested,
                                        const std::vector<int>& weights, int available);

class GridWeights : public QObject {
public:
    GridWeights(QWidget* owner, QGridLayout* grid, std::vector<int> weights)
        : QObject(owner), owner_(owner), grid_(grid), weights_(std::move(weights)) {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == owner_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            apply();
        return false;
    }

private:
    void apply() {
        const int columns = static_cast<int>(weights_.size());
        std::vector<int> requested(weights_.size(), 0);
        for (int i = 0; i < grid_->count(); ++i) {
            int row = 0, column = 0, row_span = 0, column_span = 0;
            grid_->getItemPosition(i, &row, &column, &row_span, &column_span);
            QLayoutItem* item = grid_->itemAt(i);
            if (column_span != 1 || column >= columns || !item || item->isEmpty())
                continue;
            requested[static_cast<size_t>(column)] =
                std::max(requested[static_cast<size_t>(column)], item->sizeHint().width());
        }
        const QMargins m = grid_->contentsMargins();
        const int spacing = std::max(0, grid_->horizontalSpacing());
        const int available =
            owner_->width() - m.left() - m.right() - spacing * std::max(0, columns - 1);
        const std::vector<int> widths = weighted_column_widths(requested, weights_, available);
        for (int c = 0; c < columns; ++c)
            if (grid_->columnStretch(c) != widths[static_cast<size_t>(c)])
                grid_->setColumnStretch(c, widths[static_cast<size_t>(c)]);
    }

    QWidget* owner_;
    QGridLayout* grid_;
    std::vector<int> weights_;
};

} // namespace soffiora
