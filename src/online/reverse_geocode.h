#pragma once
// Reverse geocoding of a globe click: the request's address and the reading of its answer.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <atomic>

namespace soffiora {

inline constexpr int REVERSE_GEOCODE_TIMEOUT_MS = 4000;
// A real answer is a few kilobytes.
inline constexpr qint64 REVERSE_GEOCODE_MAX_BYTES = 256 * 1024;
inline const QByteArray REVERSE_GEOCODE_USER_AGENT =
    QByteArrayLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) Orlume-Tool/1.0");

// The shortest decimal form that reads back to the same double, without an exponent.
QString shortest_decimal(double value);

// base + "/reverse?lat=..&lon=..&format=json&accept-language=it&zoom=10".
QUrl reverse_geocode_url(const QString& base, double lat, double lon);

// The place name of an answer: the first non-empty "city", "town", "village", "hamlet",
// "suburb", "county" or "state" of its "address"; fallback for anything else.
QString reverse_geocode_place(const QByteArray& body, const QString& fallback);

// The lookup itself: the place name or, on any failure (no network, 4 s passed, error status, a
// body that is not the expected JSON or too large), fallback. Waits for the answer: call it on a
// worker thread.
QString reverse_geocode(const QString& base, double lat, double lon, const QString& fallback,
                        const std::atomic<bool>* cancelled = nullptr);

} // namespace soffiora
