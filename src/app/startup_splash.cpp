/*
 * Builds a frameless, fixed-size window as one vertical column: title, subtitle, progress bar,
 * status line. The constructor creates every widget with the splash as parent, so they are
 * destroyed with it. It keeps pointers to just the bar and the status label, which later updates
 * change in place without touching the layout.
 */
#include "app/startup_splash.h"

#include "app/shell_rules.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace soffiora {
namespace {

constexpr int SPLASH_W = 450;
constexpr int SPLASH_H = 310;
const char* const SPLASH_BG = "#0c1d2d";

QLabel* splash_label(const QString& text, const QFont& font, const QString& color,
                     QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // Each label paints its own background because the window's style rule matches the splash
    // alone.
    label->setStyleSheet(
        QStringLiteral("color: %1; background: %2;").arg(color, QString::fromLatin1(SPLASH_BG)));
    return label;
}

} // namespace

StartupSplash::StartupSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    // Closing only hides the splash; whoever created it must delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The QWidget#splash selector below matches this name; change both together.
    setObjectName(QStringLiteral("splash"));
    setFixedSize(SPLASH_W, SPLASH_H);
    setStyleSheet(
        QStringLiteral("QWidget#splash { background: %1; }").arg(QString::fromLatin1(SPLASH_BG)));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        move(centred_origin(g.width(), g.height(), SPLASH_W, SPLASH_H));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // With no margins or automatic spacing, the explicit gaps are the only ones: the title starts
    // 45 pixels from the top.
    column->setSpacing(0);
    QFont title_font(QStringLiteral("Segoe UI"), 18, QFont::Bold);
    QFont subtitle_font(QStringLiteral("Segoe UI"), 11);
    QFont status_font(QStringLiteral("Segoe UI"), 9);
    status_font.setItalic(true);
    column->addSpacing(45);
    column->addWidget(
        splash_label(QStringLiteral("ORLUME WIND & SOLAR"), title_font, "#2ebd5e", this));
    column->addSpacing(5 + 5);
    column->addWidget(splash_label(StartupSplash::tr("Analizzatore Climatico Globale 3D"),
                                   subtitle_font, "white", this));
    column->addSpacing(5 + 25);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(320);
    progress_->setFixedHeight(14);
    column->addWidget(progress_, 0, Qt::AlignHCenter);
    column->addSpacing(5 + 10);
    // Only %1 is replaced and the last % stays, giving "Avvio inizializzazione... 0%".
    status_ =
        splash_label(tr("Avvio inizializzazione... %1%").arg(0), status_font, "#888888", this);
    column->addWidget(status_);
    column->addSpacing(10);
    // Takes the height left over, so the rows keep their gaps instead of spreading.
    column->addStretch(1);
}

// Call on the GUI thread. The text is shown as given, without the percentage added. QProgressBar
// ignores values outside 0 to 100, so 101 would change the text and leave the bar where it was.
void StartupSplash::_apply_splash_update(const QString& text, int percent) {
    status_->setText(text);
    progress_->setValue(percent);
}

} // namespace soffiora
