#pragma once
// A word-wrapped label that never gets less height than its text needs at its width. A grid
// asks a label for its height at the width of its cell, and a label capped narrower than its
// cell wraps into more lines than that answer holds: the details line lost its "kWh/anno" so.

#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

namespace soffiora {

class WrappingLabel : public QLabel {
public:
    explicit WrappingLabel(QWidget* parent = nullptr) : QLabel(parent) { setWordWrap(true); }

    int heightForWidth(int width) const override {
        return QLabel::heightForWidth(std::min(width, maximumWidth()));
    }

    QSize minimumSizeHint() const override {
        QSize size = QLabel::minimumSizeHint();
        const int at = width() > 0 ? width() : std::min(sizeHint().width(), maximumWidth());
        size.setHeight(std::max(size.height(), heightForWidth(at)));
        return size;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry(); // another width, another number of lines
    }
};

} // namespace soffiora
