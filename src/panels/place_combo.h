#pragma once
// The place drop-down. Its value need not be one of its entries (a place picked on the map
// while the list is filtered, the online place while the list holds the search hint); such a
// value is shown as the drop-down's placeholder, and here it is drawn as a chosen value, in the
// text colour, rather than greyed out like an empty field's hint.

#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace soffiora {

class PlaceCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0)
            option.currentText = placeholderText();
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

} // namespace soffiora
