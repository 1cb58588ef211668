// The canvas's colour texts (its line smoothing and text anchoring are shared with the painted
// charts, in session/drawing.h).
#include "canvas/canvas.h"

namespace soffiora {

QColor parse_color(const QString& text) {
    if (text.isEmpty())
        return {};
    return QColor::fromString(text);
}

} // namespace soffiora
