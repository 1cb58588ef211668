/*
 * Gives dialogs an accessible interface that reports modality, through a factory registered with
 * Qt, and sends the program's accessibility events. Sender and setter share one observer, which
 * sees each event before Qt does.
 */
#include "app/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>

namespace soffiora {
namespace {

class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // A dialog embedded in another widget keeps the base state, whatever modality is set on
        // it.
        if (widget()->isWindow() && widget()->windowModality() != Qt::NonModal)
            s.modal = true;
        return s;
    }
};

QAccessibleInterface* dialog_factory(const QString& class_name, QObject* object) {
    // Plain dialogs (the information dialog), and any dialog whose own class has no interface
    // of Qt's: the search reaches their QDialog base.
    if (class_name == QLatin1String("QDialog") && object && object->isWidgetType())
        return new DialogAccessible(static_cast<QWidget*>(object));
    // Null makes Qt try its other factories, then the superclass's name.
    return nullptr;
}

AccessibilityEventObserver& event_observer() {
    static AccessibilityEventObserver observer;
    return observer;
}

} // namespace

void send_accessibility_event(QObject* object, QAccessible::Event type) {
    // Calling an empty std::function would throw, so no observer means skipping this step.
    if (event_observer())
        event_observer()(object, type);
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void set_accessibility_event_observer(AccessibilityEventObserver observer) {
    event_observer() = std::move(observer);
}

void install_accessibility_extras() {
    // The static's initializer runs on the first call alone, so later calls register nothing.
    static const bool installed = [] {
        QAccessible::installFactory(dialog_factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace soffiora
