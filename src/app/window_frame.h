#pragma once
// The main window's frame on the screen: a window manager adds a title bar and borders around
// the window's inside, and only once the window is shown does it say how large they are.

class QWidget;

namespace soffiora {

// Once the window manager has framed the shown window, fits the frame (not only the inside) to
// the available area of the window's screen: shrunk where it is larger, moved in where it runs
// off, so that the title bar can always be reached. Once, at start, called right after the
// window is shown; a maximised window is left to the window manager until it is restored.
void fit_frame_when_framed(QWidget* window);

} // namespace soffiora
