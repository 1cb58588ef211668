#pragma once
// The two themes of the window: a full application palette for each over the Fusion style, so
// that every widget, dialogs included, follows the switch.

#include <QCheckBox>
#include <QPalette>

namespace soffiora {

QPalette dark_palette();
QPalette light_palette();

// The theme's colour for input that cannot be used: a field's frame, say. Read from the
// palette, so it follows the switch.
QColor error_color(const QPalette& palette);

// Installs the program's style once (Fusion, with mnemonic underlines hidden so that labels
// read exactly as written; the Alt shortcuts still work) and the palette of the theme.
void apply_application_theme(bool dark);

// The theme switch: a check button drawn as a pill-shaped track with a sliding knob.
class ThemeSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit ThemeSwitch(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    static constexpr int track_w = 34;
    static constexpr int track_h = 18;
    static constexpr int spacing = 8;
};

} // namespace soffiora
