#pragma once
// A short notice at the foot of the window ("Immagine salvata: …", "Celle copiate negli
// appunti"): it lies over the window's bottom edge without taking room from the layout, stays a
// few seconds and fades. It interrupts nothing, where a message box would wait for a click; a
// screen reader speaks it as a notification.

#include <QLabel>
#include <QString>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;

namespace soffiora {

class Notice : public QLabel {
    Q_OBJECT
public:
    // Lies over the foot of `over` (the window's central widget) and follows its size.
    explicit Notice(QWidget* over);

    // Shows the text now, for `stay_ms`, then fades it out.
    void show_notice(const QString& text, int stay_ms = 4000);
    // The text shown last ("" before any); it stays readable while the notice fades.
    QString notice_text() const { return text(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QGraphicsOpacityEffect* opacity = nullptr;
    QPropertyAnimation* fading = nullptr;
    QTimer* staying = nullptr;
};

// Speaks what the result box says once it has stood still for half a second: typing a place's
// name runs a calculation at each letter, and a screen reader should hear the result the typing
// ends on, whole and once, not every one on the way. It is an invisible notification: each
// announcement shows it anew under its new name, which screen readers speak whatever has the
// focus (a change of the result label's name is spoken only while the label has the focus).
class Announcer : public QWidget {
    Q_OBJECT
public:
    static constexpr int STEADY_MS = 500;
    explicit Announcer(QWidget* parent);

    // The result box now says this ("" says nothing): announced once it has not changed for
    // STEADY_MS, unless it is what was announced last.
    void result_shown(const QString& text);
    // Announces what is waiting at once (tests; the timer's end).
    void announce_now();
    const QString& last_announced() const { return announced_text; }
    bool waiting() const;

Q_SIGNALS:
    void announced(const QString& text);

private:
    QTimer* steady = nullptr;
    QString pending, announced_text;
};

} // namespace soffiora
