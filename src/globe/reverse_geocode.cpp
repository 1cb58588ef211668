/*
 * Looks up the name of the place at a clicked point over HTTP and hands it to a callback.
 * start_reverse_geocode builds the address, sends the request and returns at once; when the reply
 * finishes, its body goes through reverse_geocode_place. Errors, time-outs, oversized bodies and
 * answers without a usable name all end in the caller's fallback text, so the callback needs no
 * error case.
 */
#include "globe/reverse_geocode.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <charconv>

namespace soffiora {

// Writes the fewest digits that read back as the same double, without an exponent: 0.1 gives "0.1"
// and 1e-7 gives "0.0000001".
QString shortest_decimal(double value) {
    char buffer[400]; // fixed notation of the largest double needs 309 digits
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value, 'g', 17);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// The base must come without a trailing slash, since the path added here begins with one.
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
    // A missing address, or one that is not an object, becomes an empty object; each lookup below
    // then yields an empty string and the fallback is returned.
    const QJsonObject address = doc.object().value(QLatin1String("address")).toObject();
    // The order is the preference, from city down to state: an answer with both "village" and
    // "county" gives the village.
    for (const char* key : {"city", "town", "village", "hamlet", "suburb", "county", "state"}) {
        const QString value = address.value(QLatin1String(key)).toString();
        if (!value.isEmpty())
            return value;
    }
    return fallback;
}

void start_reverse_geocode(QNetworkAccessManager* manager, const QString& base, double lat,
                           double lon, const QString& fallback, QObject* context,
                           std::function<void(const QString& place)> done) {
    QNetworkRequest request(reverse_geocode_url(base, lat, lon));
    request.setRawHeader(QByteArrayLiteral("User-Agent"), REVERSE_GEOCODE_USER_AGENT);
    request.setTransferTimeout(REVERSE_GEOCODE_TIMEOUT_MS);
    QNetworkReply* reply = manager->get(request);

    // The transfer time-out only covers silence; a slow trickle is cut at 4 s as well.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    // Aborting makes the reply finish with an error, so a time-out reaches the same handler as a
    // normal end and gives the fallback.
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(REVERSE_GEOCODE_TIMEOUT_MS);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         if (received > REVERSE_GEOCODE_MAX_BYTES)
                             reply->abort();
                     });
    // Bound to context: if that object is destroyed first, done is not called.
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, fallback, done = std::move(done)] {
                         reply->deleteLater();
                         QString place = fallback;
                         if (reply->error() == QNetworkReply::NoError) {
                             // Asking for one byte more than the limit tells a body of exactly the
                             // limit, which is accepted, from a longer one.
                             const QByteArray body = reply->read(REVERSE_GEOCODE_MAX_BYTES + 1);
                             if (body.size() <= REVERSE_GEOCODE_MAX_BYTES)
                                 place = reverse_geocode_place(body, fallback);
                         }
                         done(place);
                     });
}

} // namespace soffiora
