#pragma once
// Parts whose figures belong to other inputs: while no result is shown, what a table or a chart
// still shows is kept as a picture, faded so that it cannot be taken for a result.

class QWidget;

namespace soffiora {

// How opaque a faded table or chart is drawn.
inline constexpr double FADED_OPACITY = 0.35;
// Draws a part faded (what it shows belongs to other inputs) or as it is.
void set_faded(QWidget* part, bool faded);
bool is_faded(const QWidget* part);

} // namespace soffiora
