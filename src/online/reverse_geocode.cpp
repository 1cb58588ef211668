/*
 * Finds a place name for a pair of coordinates with one web request. The coordinates go into the
 * address in plain decimals, the answer comes back under a time and size limit, and its address
 * block is searched for a name. Callers get no error: each failure ends in the fallback text they
 * passed in.
 */
#include "online/reverse_geocode.h"

#include "online/http_client.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <charconv>

namespace soffiora {

QString shortest_decimal(double value) {
    char buffer[400]; // fixed notation of the largest double needs 309 digits
    // Fixed notation keeps exponents out of the address: 0.00001 is written so and not as 1e-05,
    // and 45.0 becomes 45.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QUrl reverse_geocode_url(const QString& base, double lat, double lon) {
    return QUrl(base + QStringLiteral("/reverse?lat=") + shortest_decimal(lat) +
                QStringLiteral("&lon=") + shortest_decimal(lon) +
                QStringLiteral("&format=json&accept-language=it&zoom=10"));
}

QString reverse_geocode_place(const QByteArray& body, const QString& fallback) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return fallback;
    // An "address" that is absent or not an object reads as an empty object, so the loop finds
    // nothing and the fallback is returned.
    const QJsonObject address = doc.object().value(QLatin1String("address")).toObject();
    // The order decides: with an empty "city", "town" Fermo and "state" Marche the answer is
    // Fermo. A value that is not a text reads as empty and is passed over.
    for (const char* key : {"city", "town", "village", "hamlet", "suburb", "county", "state"}) {
        const QString value = address.value(QLatin1String(key)).toString();
        if (!value.isEmpty())
            return value;
    }
    return fallback;
}

QString reverse_geocode(const QString& base, double lat, double lon, const QString& fallback,
                        const std::atomic<bool>* cancelled) {
    QNetworkAccessManager nam;
    HttpRequest request;
    request.url = reverse_geocode_url(base, lat, lon);
    request.headers = {{QByteArrayLiteral("User-Agent"), REVERSE_GEOCODE_USER_AGENT}};
    request.timeout_ms = REVERSE_GEOCODE_TIMEOUT_MS;
    // The transfer time-out only covers silence; a slow trickle is cut at 4 s as well.
    request.deadline_ms = REVERSE_GEOCODE_TIMEOUT_MS;
    request.body_cap = REVERSE_GEOCODE_MAX_BYTES;
    const HttpResponse response = http_get(nam, request, cancelled);
    return response.ok ? reverse_geocode_place(response.body, fallback) : fallback;
}

} // namespace soffiora
