#include "app/window_frame.h"
#include "app/shell_rules.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace soffiora {

namespace {

// Fits the frame once, as soon as the window manager has framed the shown window, and goes:
// later moves are the user's. Before the window is framed its frame is its inside; a window
// manager frames it before it maps it, so by the first paint at the latest (a window placed
// where it asked gets no move). Some platforms know the frame at once: then it is fitted now,
// before the start-up ends. A window started maximised is the window manager's until the user
// restores it: its restored place is fitted then, once the window manager has done moving and
// resizing it (its frame and its place change in separate steps).
class FrameFit : public QObject {
public:
    explicit FrameFit(QWidget* window)
        : QObject(window), window_(window), started_maximized_(window->isMaximized()) {
        settled_.setSingleShot(true);
        settled_.setInterval(300);
        connect(&settled_, &QTimer::timeout, this, [this] {
            if (framed())
                done();
        });
        if (framed()) {
            fit();
            deleteLater();
        } else {
            window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (started_maximized_) {
            if ((type == QEvent::Move || type == QEvent::Resize ||
                 type == QEvent::WindowStateChange) &&
                framed())
                settled_.start();
        } else if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint) &&
                   framed()) {
            // Not inside the window's own move or paint.
            QTimer::singleShot(0, this, [this] { done(); });
        }
        return false;
    }

private:
    void done() {
        window_->removeEventFilter(this);
        settled_.stop();
        fit();
        deleteLater();
    }

    bool framed() const {
        return window_->isVisible() && !window_->isMaximized() && !window_->isFullScreen() &&
               window_->frameGeometry() != window_->geometry();
    }

    void fit() {
        const QScreen* screen = window_->screen();
        if (!screen || !framed())
            return;
        const QRect inside = window_->geometry();
        const QRect frame = window_->frameGeometry();
        const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                               frame.right() - inside.right(), frame.bottom() - inside.bottom());
        const QRect fitted = fit_frame_to_screen(inside, margins, screen->availableGeometry(),
                                                 window_->minimumSize());
        // On a screen too small for the minimum with its frame, the minimum holds: the frame
        // then runs off at the right and the bottom, never at the title bar.
        if (fitted != inside)
            window_->setGeometry(fitted);
    }

    QWidget* window_;
    const bool started_maximized_;
    QTimer settled_;
};

} // namespace

void fit_frame_when_framed(QWidget* window) {
    new FrameFit(window);
}

} // namespace soffiora
