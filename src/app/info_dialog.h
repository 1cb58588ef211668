#pragma once
// The "Info" window: what the program is, what it sends where, who made it. Modal for the whole
// application, centred on the main window, as tall as its text needs; it deletes itself when
// closed.

#include <QDialog>

namespace soffiora {

class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(QWidget* main_window);
};

} // namespace soffiora
