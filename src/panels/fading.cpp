#include "panels/fading.h"

#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>

namespace soffiora {

namespace {
// What paints a part's picture: a table's or a canvas's viewport (an effect on the scroll area
// itself would reach its frame only), or the part itself.
QWidget* picture_of(const QWidget* part) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(part))
        return area->viewport();
    return const_cast<QWidget*>(part);
}
} // namespace

void set_faded(QWidget* part, bool faded) {
    if (!part)
        return;
    QWidget* picture = picture_of(part);
    if (!faded) {
        picture->setGraphicsEffect(nullptr);
        return;
    }
    if (qobject_cast<QGraphicsOpacityEffect*>(picture->graphicsEffect()))
        return;
    auto* effect = new QGraphicsOpacityEffect(picture);
    effect->setOpacity(FADED_OPACITY);
    picture->setGraphicsEffect(effect);
}

bool is_faded(const QWidget* part) {
    const QWidget* picture = part ? picture_of(part) : nullptr;
    const auto* effect =
        picture ? qobject_cast<QGraphicsOpacityEffect*>(picture->graphicsEffect()) : nullptr;
    return effect && effect->isEnabled() && effect->opacity() < 1.0;
}

} // namespace soffiora
