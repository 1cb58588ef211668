#pragma once
// The splash shown while the program starts: its name, a progress bar and the step under way.
// It is its own top-level window, shown before the main window and deleted when start-up ends.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace soffiora {

class StartupSplash : public QWidget {
    Q_OBJECT
public:
    // Centred on the primary screen, at 0 %.
    StartupSplash();

    // The step under way and how far start-up has come.
    void _apply_splash_update(const QString& text, int percent);

    QLabel* status_label() const { return status_; }
    QProgressBar* progress_bar() const { return progress_; }

private:
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

} // namespace soffiora
