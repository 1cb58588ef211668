#include "panels/notice.h"

#include "canvas/fonts.h"
#include "panels/accessibility.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>

namespace soffiora {

Notice::Notice(QWidget* over) : QLabel(over) {
    setObjectName(QStringLiteral("notice"));
    setFont(segoe_ui(10, true));
    setAlignment(Qt::AlignCenter);
    setContentsMargins(14, 6, 14, 6);
    // Its own colours in both themes: a dark strip with light text, like a desktop's toasts.
    setStyleSheet(QStringLiteral("QLabel#notice { background: rgba(20, 30, 40, 230); color: "
                                 "#ffffff; border-radius: 6px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Spoken as it appears, whatever has the focus.
    setProperty(NOTIFICATION_PROPERTY, true);
    opacity = new QGraphicsOpacityEffect(this);
    opacity->setOpacity(1.0);
    setGraphicsEffect(opacity);
    fading = new QPropertyAnimation(opacity, "opacity", this);
    fading->setDuration(900);
    fading->setStartValue(1.0);
    fading->setEndValue(0.0);
    connect(fading, &QPropertyAnimation::finished, this, [this] { hide(); });
    staying = new QTimer(this);
    staying->setSingleShot(true);
    connect(staying, &QTimer::timeout, fading, [this] { fading->start(); });
    over->installEventFilter(this);
    hide();
}

void Notice::show_notice(const QString& text, int stay_ms) {
    fading->stop();
    opacity->setOpacity(1.0);
    setText(text);
    setAccessibleName(text);
    place();
    hide(); // shown anew, so that a screen reader hears the new notice
    show();
    raise();
    staying->start(stay_ms);
}

void Notice::place() {
    const QWidget* over = parentWidget();
    if (!over)
        return;
    const int room = over->width() - 40;
    setMaximumWidth(std::max(100, room));
    setWordWrap(fontMetrics().horizontalAdvance(text()) + 28 > room);
    adjustSize();
    move((over->width() - width()) / 2, over->height() - height() - 10);
}

bool Notice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setProperty(NOTIFICATION_PROPERTY, true);
    // A pixel in the corner that draws nothing and takes no click or focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    steady = new QTimer(this);
    steady->setSingleShot(true);
    steady->setInterval(STEADY_MS);
    connect(steady, &QTimer::timeout, this, [this] { announce_now(); });
    hide();
}

void Announcer::result_shown(const QString& text) {
    pending = text.trimmed();
    steady->start();
}

bool Announcer::waiting() const {
    return steady->isActive();
}

void Announcer::announce_now() {
    steady->stop();
    if (pending.isEmpty() || pending == announced_text)
        return;
    announced_text = pending;
    QString spoken = pending;
    spoken.replace(QLatin1Char('\n'), QStringLiteral(". "));
    spoken.replace(QChar::Nbsp, u' ');
    spoken.remove(QChar(WORD_JOINER));
    setAccessibleName(spoken);
    // Shown anew: a screen reader speaks a notification as it appears.
    hide();
    show();
    raise();
    Q_EMIT announced(spoken);
}

} // namespace soffiora
