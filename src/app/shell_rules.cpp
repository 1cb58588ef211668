#include "app/shell_rules.h"
#include "session/folding.h"

#include <algorithm>
#include <limits>

namespace soffiora {

namespace {
int floor_div(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

QPoint centred_origin(int screen_w, int screen_h, int w, int h) {
    return {floor_div(screen_w - w, 2), floor_div(screen_h - h, 2)};
}

QSize initial_window_size(const QSize& wanted, const QSize& available) {
    const auto grow = [](int base, int want, int room) {
        return std::max(base, std::min(want, room));
    };
    // Never past the available area: a window taller than the screen hides its bottom row.
    const auto fit = [](int size, int room) { return room > 0 ? std::min(size, room) : size; };
    return {fit(grow(1220, wanted.width(), available.width()), available.width()),
            fit(grow(860, wanted.height(), available.height()), available.height())};
}

QRect fit_window_to_screen(const QRect& saved, const QRect& available, const QSize& minimum) {
    if (available.isEmpty())
        return saved;
    const int w = std::min(std::max(saved.width(), minimum.width()), available.width());
    const int h = std::min(std::max(saved.height(), minimum.height()), available.height());
    const int x = std::clamp(saved.x(), available.left(), available.left() + available.width() - w);
    const int y = std::clamp(saved.y(), available.top(), available.top() + available.height() - h);
    return {x, y, w, h};
}

QRect fit_frame_to_screen(const QRect& inside, const QMargins& frame, const QRect& available,
                          const QSize& minimum) {
    return fit_window_to_screen(inside.marginsAdded(frame), available, minimum.grownBy(frame))
        .marginsRemoved(frame);
}

bool belongs_to_country(const LocationRecord& record, const QString& country) {
    // Compared as UTF-8 bytes: this runs for every place of the table at start-up.
    static const std::string san_marino = SAN_MARINO_REGION.toStdString();
    static const std::string vatican = VATICAN_REGION.toStdString();
    if (country == QStringLiteral("San Marino"))
        return record.region == san_marino;
    if (country == QStringLiteral("Città del Vaticano"))
        return record.region == vatican;
    // Italy, and the online-places mode, which offers Italy's places until a search fills it.
    return record.region != san_marino && record.region != vatican;
}

std::function<bool(const LocationRecord&)> peak_predicate(const QString& country) {
    if (country == ONLINE_COUNTRY)
        return [](const LocationRecord&) { return false; };
    return [country](const LocationRecord& r) { return belongs_to_country(r, country); };
}

QStringList location_names_for(const LocationTable& table, const QString& country) {
    QStringList names;
    for (const auto& [label, record] : table)
        if (belongs_to_country(record, country))
            names.append(QString::fromUtf8(label));
    return names;
}

QStringList filter_location_names(const QStringList& candidates, const LocationTable& table,
                                  const QString& query, const std::optional<QString>& region,
                                  const std::optional<QString>& province,
                                  const QStringList* folded) {
    const QString needle = fold_name(query);
    const bool by_region = region && !region->isEmpty();
    const bool by_province = !by_region && province && !province->isEmpty();
    const QString region_key = by_region ? region->toLower() : QString();
    const QString province_key = by_province ? province->toLower() : QString();
    const bool keys_given = folded && folded->size() == candidates.size();

    QStringList result;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QString& label = candidates[i];
        if (by_region || by_province) {
            const auto it = table.find(label.toStdString());
            if (it == table.end())
                continue;
            if (by_region && QString::fromUtf8(it->second.region).toLower() != region_key)
                continue;
            if (by_province && QString::fromUtf8(it->second.province).toLower() != province_key)
                continue;
        }
        if (!needle.isEmpty() && !(keys_given ? (*folded)[i] : fold_name(label)).contains(needle))
            continue;
        result.append(label);
    }
    return result;
}

QStringList folded_names(const QStringList& names) {
    QStringList out;
    out.reserve(names.size());
    for (const QString& name : names)
        out.append(fold_name(name));
    return out;
}

QImage subsample_image(const QImage& image, int factor) {
    if (image.isNull() || factor <= 1)
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int w = (source.width() + factor - 1) / factor;
    const int h = (source.height() + factor - 1) / factor;
    QImage out(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y * factor));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = in[x * factor];
    }
    return out;
}

} // namespace soffiora
