/*
 * Supplies accessible interfaces for dialogs, figure labels and notifications, and sends the
 * program's accessibility events. Qt offers each factory an object's class name and then those of
 * its base classes; a null result lets the search go on. Qt keeps the interface it finds, so the
 * marking properties must be set before an object is first queried.
 */
#include "panels/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>

namespace soffiora {
namespace {

class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Both tests are needed: a dialog embedded in another widget is no window and blocks
        // nothing.
        if (widget()->isWindow() && widget()->windowModality() != Qt::NonModal)
            s.modal = true;
        return s;
    }
};

// Ownership of the new interface passes to Qt, which deletes it.
QAccessibleInterface* dialog_factory(const QString& class_name, QObject* object) {
    // Plain dialogs (the information dialog), and any dialog whose own class has no interface
    // of Qt's: the search reaches their QDialog base.
    if (class_name == QLatin1String("QDialog") && object && object->isWidgetType())
        return new DialogAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// A label of figures, read by its text with the no-break spaces it shows as ordinary ones and
// without its word joiners.
class FigureLabelAccessible : public QAccessibleWidget {
public:
    explicit FigureLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        // A name set explicitly wins, and every kind of text other than the name is left to Qt.
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        // text() returns a copy, so the label on the screen keeps its special characters.
        return static_cast<const QLabel*>(widget())
            ->text()
            .replace(QChar::Nbsp, u' ')
            .remove(QChar(WORD_JOINER));
    }
};

QAccessibleInterface* figure_label_factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("QLabel") && object &&
        object->property(FIGURE_TEXT_PROPERTY).toBool())
        return new FigureLabelAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

// Ignores the class name: the property alone marks a widget of any class.
QAccessibleInterface* notification_factory(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->property(NOTIFICATION_PROPERTY).toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

AccessibilityEventObserver& event_observer() {
    static AccessibilityEventObserver observer;
    return observer;
}

} // namespace

void send_accessibility_event(QObject* object, QAccessible::Event type) {
    // Calling an empty std::function throws, hence the test. The observer runs before Qt gets the
    // event.
    if (event_observer())
        event_observer()(object, type);
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void set_accessibility_event_observer(AccessibilityEventObserver observer) {
    event_observer() = std::move(observer);
}

void install_accessibility_extras() {
    // A static's initialiser runs once, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(dialog_factory);
        QAccessible::installFactory(figure_label_factory);
        QAccessible::installFactory(notification_factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace soffiora
