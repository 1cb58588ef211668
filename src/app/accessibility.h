#pragma once
// What assistive tools are told beyond Qt's own accessible interfaces.

#include <QAccessible>

#include <functional>

class QObject;

namespace soffiora {

// Tells assistive tools that something about the object changed (its name: a result's new
// text). Every such event the program sends itself goes through here.
void send_accessibility_event(QObject* object, QAccessible::Event type);
// Sees each of those events as it is sent (tests; an empty function: none). Qt delivers them
// to a screen reader only while one is listening, so a test cannot see them there.
using AccessibilityEventObserver = std::function<void(QObject*, QAccessible::Event)>;
void set_accessibility_event_observer(AccessibilityEventObserver observer);

// Installs, once per program, the accessible interface of plain dialogs that reports a modal
// dialog as modal (Qt's own reports no modality), so a screen reader says that the rest of the
// program waits for it. Harmless to call again.
void install_accessibility_extras();

} // namespace soffiora
