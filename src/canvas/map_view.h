#pragma once
// What every map on a canvas answers to, whether a flat map or the globe: draw it anew, the
// pointer's press, drag and release, an arrow key, the marker of the current place, and the
// pointer leaving it. The map area sends each event to the view its tab shows and never asks
// which kind of view that is.

#include <QPointF>

namespace soffiora {

class MapView {
public:
    MapView() = default;
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;
    virtual ~MapView() = default;

    // Draws the whole view anew (the marker of the current place included).
    virtual void draw() = 0;
    // The left button down, the pointer moved with it down, and the left button up.
    virtual void press(QPointF pos) = 0;
    virtual void drag(QPointF pos) = 0;
    virtual void release(QPointF pos) = 0;
    // An arrow key (Qt::Key_Left, Key_Right, Key_Up, Key_Down) pressed anywhere in the window.
    virtual void key(int key) = 0;
    // Shows where the current place is: a marker, or the view turned towards it.
    virtual void show_current_place() = 0;
    // Takes the marker of the current place away (a view that draws none does nothing).
    virtual void clear_current_place() = 0;
    // Back to its resting look and hover text, as when the pointer leaves it.
    virtual void leave() = 0;
};

} // namespace soffiora
