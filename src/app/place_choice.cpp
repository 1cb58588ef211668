#include "app/place_choice.h"

namespace soffiora {

QString choose_current_place(const QStringList& listed, const LocationTable& table,
                             const QString& query, const QString& current) {
    if (listed.isEmpty())
        return {};
    const QString needle = query.trimmed().toLower();
    if (!needle.isEmpty())
        for (const QString& label : listed)
            if (label.toLower() == needle)
                return label;
    if (listed.contains(current))
        return current;
    // How closely a label matches the text: its city, its start, anywhere, not at all.
    const auto rank = [&table, &needle](const QString& label) {
        const QString lower = label.toLower();
        const auto it = table.find(label.toStdString());
        if (it != table.end() && QString::fromUtf8(it->second.city).toLower() == needle)
            return 0;
        return lower.startsWith(needle) ? 1 : lower.contains(needle) ? 2 : 3;
    };
    const QString* best = &listed.constFirst();
    int best_rank = rank(*best);
    for (const QString& label : listed) {
        if (best_rank == 0)
            break;
        if (const int r = rank(label); r < best_rank) {
            best = &label;
            best_rank = r;
        }
    }
    return *best;
}

} // namespace soffiora
