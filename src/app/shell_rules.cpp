/*
 * Works out window geometry and a reduced picture from the arguments alone, with no widget or
 * shared state. Fitting a framed window is the plain fitting done on the outer rectangle, with the
 * frame taken off again afterwards.
 */
#include "app/shell_rules.h"

#include <algorithm>
#include <limits>

namespace soffiora {

namespace {
int floor_div(int a, int b) {
    const int q = a / b;
    // C++ division rounds toward zero, so a negative inexact quotient is lowered by one: -5 / 2
    // gives -2, and this returns -3.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

QPoint centred_origin(int screen_w, int screen_h, int w, int h) {
    return {floor_div(screen_w - w, 2), floor_div(screen_h - h, 2)};
}

QSize initial_window_size(const QSize& wanted, const QSize& available) {
    // With base 1220 and room 1366, a wish of 1500 gives 1366 and one of 1000 gives 1220; fit then
    // cuts the base where the room is smaller.
    const auto grow = [](int base, int want, int room) {
        return std::max(base, std::min(want, room));
    };
    // Never past the available area: a window taller than the screen hides its bottom row.
    const auto fit = [](int size, int room) { return room > 0 ? std::min(size, room) : size; };
    return {fit(grow(1220, wanted.width(), available.width()), available.width()),
            fit(grow(860, wanted.height(), available.height()), available.height())};
}

QRect fit_window_to_screen(const QRect& saved, const QRect& available, const QSize& minimum) {
    if (available.isEmpty())
        return saved;
    const int w = std::min(std::max(saved.width(), minimum.width()), available.width());
    const int h = std::min(std::max(saved.height(), minimum.height()), available.height());
    // w is at most the available width, so the upper bound is not below the lower one, as
    // std::clamp requires.
    const int x = std::clamp(saved.x(), available.left(), available.left() + available.width() - w);
    const int y = std::clamp(saved.y(), available.top(), available.top() + available.height() - h);
    return {x, y, w, h};
}

QRect fit_frame_to_screen(const QRect& inside, const QMargins& frame, const QRect& available,
                          const QSize& minimum) {
    return fit_window_to_screen(inside.marginsAdded(frame), available, minimum.grownBy(frame))
        .marginsRemoved(frame);
}

QImage subsample_image(const QImage& image, int factor) {
    if (image.isNull() || factor <= 1)
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // Rounded up: width 10 with factor 3 gives 4 columns, read from 0, 3, 6 and 9, all inside the
    // source.
    const int w = (source.width() + factor - 1) / factor;
    const int h = (source.height() + factor - 1) / factor;
    QImage out(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y * factor));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = in[x * factor];
    }
    return out;
}

} // namespace soffiora
