#pragma once
// Which place of a filtered list becomes the current one: the place the user means by the
// search text, rather than merely the first label that contains it.

#include "model/locations.h"

#include <QString>
#include <QStringList>

namespace soffiora {

// The label to make current once the place list shows `listed` (the search result, in its
// order) for the search text `query`. A label equal to the text (trimmed, case ignored) always
// wins; otherwise the current place stays while it is listed; otherwise the first label whose
// city equals the text, then the first that starts with it, then the first that contains it,
// and failing those the first label. Empty when the list is.
QString choose_current_place(const QStringList& listed, const LocationTable& table,
                             const QString& query, const QString& current);

} // namespace soffiora
