// The reverse-geocoding answer. Two kinds of input, chosen by the first byte:
// - any bytes: a place name that is never empty while the fallback is not, and that is the
//   fallback whenever the answer is not a JSON object;
// - a structure: the rest of the bytes build an answer as the service could send it (an object
//   with an "address" of the keys the reader tries, each a text, a number, null, an array or an
//   object, in any order, among other members), written out as JSON, compact or indented. Qt's
//   JSON reader is not instrumented, so raw bytes alone seldom reach past it; the structure
//   reaches every branch of the reading, and the name it gives is checked against the rule:
//   the first non-empty text among "city", "town", "village", "hamlet", "suburb", "county",
//   "state", else the fallback.
#include "fuzz_support.h"
#include "online/reverse_geocode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cstdint>
#include <string_view>

namespace {

const QString FALLBACK = QStringLiteral("Località sconosciuta");

constexpr std::array<const char*, 7> PLACE_KEYS = {"city",   "town",   "village", "hamlet",
                                                   "suburb", "county", "state"};
constexpr std::array<const char*, 6> OTHER_KEYS = {"country", "country_code", "road",
                                                   "postcode", "City", ""};

// Reads the input a byte or a slice at a time; zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    // A text of up to 15 bytes of the input, as UTF-8 (broken sequences become U+FFFD).
    QString text() {
        const std::size_t length = std::min<std::size_t>(next() % 16, size_ - at_);
        const QString t =
            QString::fromUtf8(reinterpret_cast<const char*>(data_ + at_), qsizetype(length));
        at_ += length;
        return t;
    }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

QJsonValue value_of(Bytes& in, int depth) {
    switch (in.next() % 7) {
    case 0:
        return QJsonValue(QJsonValue::Null);
    case 1:
        return double(std::int8_t(in.next()));
    case 2:
        return bool(in.next() & 1);
    case 3: {
        QJsonArray list;
        if (depth < 3)
            for (int n = in.next() % 3; n > 0; --n)
                list.append(value_of(in, depth + 1));
        return list;
    }
    case 4: {
        QJsonObject object;
        if (depth < 3)
            object.insert(in.text(), value_of(in, depth + 1));
        return object;
    }
    default:
        return in.text();
    }
}

void structured(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const std::uint8_t shape = in.next();
    QJsonObject address;
    for (int n = in.next() % 12; n > 0 && !in.done(); --n) {
        const std::uint8_t which = in.next() % (PLACE_KEYS.size() + OTHER_KEYS.size());
        const QString key = QLatin1String(which < PLACE_KEYS.size()
                                              ? PLACE_KEYS[which]
                                              : OTHER_KEYS[which - PLACE_KEYS.size()]);
        address.insert(key, value_of(in, 1));
    }
    QJsonObject answer;
    answer.insert(QStringLiteral("place_id"), double(in.next()));
    answer.insert(QStringLiteral("display_name"), in.text());
    // The address as an object, or as something else the reader must not take for one.
    switch (shape % 4) {
    case 0:
    case 1:
        answer.insert(QStringLiteral("address"), address);
        break;
    case 2:
        answer.insert(QStringLiteral("address"), QJsonArray{address});
        break;
    default:
        answer.insert(QStringLiteral("error"), QStringLiteral("Unable to geocode"));
        break;
    }
    QString expected = FALLBACK;
    if (shape % 4 < 2)
        for (const char* key : PLACE_KEYS) {
            const QJsonValue v = address.value(QLatin1String(key));
            if (v.isString() && !v.toString().isEmpty()) {
                expected = v.toString();
                break;
            }
        }
    const QByteArray body = QJsonDocument(answer).toJson(
        shape & 4 ? QJsonDocument::Indented : QJsonDocument::Compact);
    FUZZ_CHECK(soffiora::reverse_geocode_place(body, FALLBACK) == expected);
    // A top level that is no object gives the fallback.
    FUZZ_CHECK(soffiora::reverse_geocode_place(QJsonDocument(QJsonArray{answer}).toJson(),
                                               FALLBACK) == FALLBACK);
}

void raw(const std::uint8_t* data, std::size_t size) {
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString place = soffiora::reverse_geocode_place(body, FALLBACK);
    FUZZ_CHECK(!place.isEmpty());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        FUZZ_CHECK(place == FALLBACK);
    FUZZ_CHECK(soffiora::reverse_geocode_place(body, QString()).isEmpty() ||
               soffiora::reverse_geocode_place(body, QString()) == place);
}

} // namespace

// Qt's JSON reader and writer allocate and free many small blocks a run: the sanitizer's default
// quarantine of freed memory (256 MB) and the allocator's slack around it would make the process
// grow for a long while before it levels off. A smaller quarantine keeps a long run's memory
// flat; the environment's ASAN_OPTIONS still decide when they name it.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // '{' and every other byte of a JSON text read as raw; a byte of 0x80 and up, a structure.
    if (data[0] >= 0x80)
        structured(data + 1, size - 1);
    else
        raw(data, size);
    return 0;
}
