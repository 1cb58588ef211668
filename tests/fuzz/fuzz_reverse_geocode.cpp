// The reverse-geocoding answer: any bytes in; out a place name that is never empty while the
// fallback is not, and that is the fallback whenever the answer is not a JSON object.
#include "fuzz_support.h"
#include "online/reverse_geocode.h"

#include <QJsonDocument>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString fallback = QStringLiteral("Località sconosciuta");
    const QString place = soffiora::reverse_geocode_place(body, fallback);
    FUZZ_CHECK(!place.isEmpty());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        FUZZ_CHECK(place == fallback);
    FUZZ_CHECK(soffiora::reverse_geocode_place(body, QString()).isEmpty() ||
               soffiora::reverse_geocode_place(body, QString()) == place);
    return 0;
}
