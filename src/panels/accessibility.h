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

// A label marked with this property shows its figures joined to their units by no-break
// spaces (see join_figures_to_units); assistive tools read its text with ordinary spaces, the
// text the program made.
inline constexpr char FIGURE_TEXT_PROPERTY[] = "soffiora_figure_text";
// The invisible character that keeps the two sides of a unit's slash on one line.
inline constexpr char16_t WORD_JOINER = u'\u2060';

// A widget marked with this property is a notification for assistive tools: shown, it is
// spoken by its accessible name, whatever has the focus.
inline constexpr char NOTIFICATION_PROPERTY[] = "soffiora_notification";

// Installs, once per program, the accessible interface of plain dialogs that reports a modal
// dialog as modal (Qt's own reports no modality), so a screen reader says that the rest of the
// program waits for it, that of the labels of figures and that of the notifications (above).
// Harmless to call again.
void install_accessibility_extras();

} // namespace soffiora
