/*
 * Fills a palette for each theme from a list of hex strings, installs the chosen one over a
 * Fusion-based style, and paints the theme switch. apply_application_theme is the way in: it sets
 * the style when it is not yet in place, then the palette that make_palette built. ThemeSwitch and
 * error_color keep no theme of their own; they work from the palette in force, so a new palette is
 * enough to recolour them.
 */
#include "panels/theme.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>

namespace soffiora {
namespace {

class ShellStyle : public QProxyStyle {
public:
    ShellStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
        // apply_application_theme recognises an installed ShellStyle by this name. Change both
        // together, or each theme change would create another style.
        setObjectName(QStringLiteral("soffiora-fusion"));
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_UnderlineShortcut)
            return 0;
        // Drop-downs open as a scrolling list of their set number of entries, not as a menu
        // as tall as the screen (the place list has thousands).
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// Filled by position in dark_palette and light_palette, so the field order is the order of their
// strings. Since every field has the same type, swapping two of them still compiles and silently
// exchanges two colours.
struct Colors {
    const char* window;
    const char* window_text;
    const char* base;
    const char* alternate;
    const char* text;
    const char* button;
    const char* button_text;
    const char* highlight;
    const char* highlighted_text;
    const char* disabled_text;
    const char* placeholder;
    const char* tooltip_base;
    const char* tooltip_text;
    const char* link;
    const char* light;
    const char* mid;
    const char* dark;
    const char* shadow;
};

// Gives each role one colour in all groups first and overrides the Disabled group last; in the
// opposite order set_all would overwrite the disabled colours.
QPalette make_palette(const Colors& c) {
    QPalette p;
    const auto set_all = [&p](QPalette::ColorRole role, const char* color) {
        p.setColor(QPalette::All, role, QColor(QString::fromLatin1(color)));
    };
    set_all(QPalette::Window, c.window);
    set_all(QPalette::WindowText, c.window_text);
    set_all(QPalette::Base, c.base);
    set_all(QPalette::AlternateBase, c.alternate);
    set_all(QPalette::Text, c.text);
    set_all(QPalette::Button, c.button);
    set_all(QPalette::ButtonText, c.button_text);
    set_all(QPalette::BrightText, "#ff5a4f");
    set_all(QPalette::Highlight, c.highlight);
    set_all(QPalette::HighlightedText, c.highlighted_text);
    set_all(QPalette::ToolTipBase, c.tooltip_base);
    set_all(QPalette::ToolTipText, c.tooltip_text);
    set_all(QPalette::PlaceholderText, c.placeholder);
    set_all(QPalette::Link, c.link);
    set_all(QPalette::LinkVisited, c.link);
    set_all(QPalette::Light, c.light);
    set_all(QPalette::Midlight, c.light);
    set_all(QPalette::Mid, c.mid);
    set_all(QPalette::Dark, c.dark);
    set_all(QPalette::Shadow, c.shadow);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(QString::fromLatin1(c.disabled_text)));
    // A selection in a disabled widget loses the accent: in the dark theme it is #5a626a instead
    // of #1b7a3e.
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(QString::fromLatin1(c.mid)));
    return p;
}

} // namespace

QPalette dark_palette() {
    // Entries a step lighter than the window, so fields and radio indicators stand out.
    return make_palette({"#202326", "#e8eaed", "#2b2f34", "#30353a", "#e8eaed", "#353a40",
                         "#e8eaed", "#1b7a3e", "#ffffff", "#7d848c", "#8a9199", "#353a40",
                         "#e8eaed", "#5cb8ff", "#4a5158", "#5a626a", "#15171a", "#000000"});
}

QPalette light_palette() {
    return make_palette({"#f3f5f7", "#1b1f23", "#ffffff", "#f0f3f6", "#1b1f23", "#e6eaee",
                         "#1b1f23", "#1b7a3e", "#ffffff", "#8b949c", "#7b848d", "#ffffe1",
                         "#1b1f23", "#0b63b6", "#ffffff", "#b4bcc4", "#9aa3ab", "#5c646b"});
}

QColor error_color(const QPalette& palette) {
    // Lightness runs from 0 to 255 and is the mean of the largest and smallest channel: the dark
    // window #202326 gives 35, the light one #f3f5f7 gives 245, so 128 separates them clearly.
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    return QColor(dark ? QStringLiteral("#ff5a4f") : QStringLiteral("#c62828"));
}

void apply_application_theme(bool dark) {
    // The style is created on the first call only; later calls swap just the palette. QApplication
    // takes ownership of the style.
    if (QApplication::style()->objectName() != QStringLiteral("soffiora-fusion"))
        QApplication::setStyle(new ShellStyle);
    QApplication::setPalette(dark ? dark_palette() : light_palette());
}

ThemeSwitch::ThemeSwitch(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

// Must agree with what paintEvent draws: a 34-pixel track, a gap of 8, the text, and 4 to spare. A
// text 100 pixels wide asks for 146, and the height is at least 22.
QSize ThemeSwitch::sizeHint() const {
    const QFontMetrics fm(font());
    // The mnemonic's marker is not drawn (it underlines its letter).
    return {track_w + spacing + fm.horizontalAdvance(QString(text()).remove(QLatin1Char('&'))) + 4,
            std::max(track_h + 4, fm.height() + 4)};
}

// Keeps a layout from squeezing the switch until its text is cut.
QSize ThemeSwitch::minimumSizeHint() const {
    return sizeHint();
}

// The whole widget takes the click, because the track and text are not where the style would place
// a check box's own parts.
bool ThemeSwitch::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void ThemeSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    // The half-pixel offsets centre the one-pixel outline on the pixel grid. At a height of 22 the
    // track runs from 1.5 to 34.5 across and from 2.5 to 19.5 down.
    const QRectF track(1.5, (height() - track_h) / 2.0 + 0.5, track_w - 1, track_h - 1);
    const bool on = isChecked();

    painter.setPen(QPen(pal.color(QPalette::Mid), 1));
    painter.setBrush(on ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    // Two pixels of margin on each side: a track 17 high gives a knob 13 wide, whose left edge is
    // at 3.5 when off and 19.5 when on.
    const double knob = track.height() - 4;
    const double knob_x = on ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText));
    painter.drawEllipse(QRectF(knob_x, track.top() + 2, knob, knob));

    const QRect text_rect(track_w + spacing, 0, width() - track_w - spacing, height());
    painter.setPen(
        pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text_rect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextHideMnemonic, text());

    // The base class's painting is not called, so the keyboard focus frame has to be drawn here.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(0, 0, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace soffiora
