#pragma once
// The application shell's rules that need no window: splash placement, the window's size and
// the logo's sub-sampling.
// The window's handlers call these and show the results. (The estimate's own rules are in
// src/estimate.)

#include "model/locations.h"
#include "session/session.h"

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace soffiora {

// Top-left corner that centres a window of the given size, by floor division.
QPoint centred_origin(int screen_w, int screen_h, int w, int h);

// The size the main window opens at: 1220 × 860, or larger up to what its widgets ask for
// (the whole table and both small charts side by side) where the screen has that room; on a
// screen with less room than 1220 × 860, the available area (a laptop's 1366 × 768 included).
QSize initial_window_size(const QSize& wanted, const QSize& available);
// The smallest the window may be made: small enough that it fits a 1280 × 720 screen with its
// panel and title bar, every control still on it (the table scrolls when short of height).
inline constexpr QSize MINIMUM_WINDOW_SIZE{1150, 600};
// A saved window's place on the screen it opens on: no larger than the available area (nor
// smaller than the minimum, where the area allows), and moved in so that all of it is on it.
QRect fit_window_to_screen(const QRect& saved, const QRect& available, const QSize& minimum);
// The same for a window in its frame (the window manager's title bar and borders, the margins
// around the inside): the frame, not only the inside, is fitted to the available area, so the
// title bar always stays on it. Gives the inside.
QRect fit_frame_to_screen(const QRect& inside, const QMargins& frame, const QRect& available,
                          const QSize& minimum);

// Keeps every factor-th pixel in each direction (no smoothing).
QImage subsample_image(const QImage& image, int factor);

} // namespace soffiora

namespace soffiora {} // namespace soffiora
