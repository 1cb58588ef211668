/*
 * Builds the address of a place search and turns the JSON answer into places, labels and records.
 * The body is read twice: Qt's JSON reader gives the values and checks the shape, then a small
 * scanner picks out how the coordinates were spelled, and the two are matched by position in the
 * list. The spelling ends up in the label, the numeric value in the record and in the distance
 * used for sorting. An answer of the wrong shape leaves as an OnlineError, so a caller gets either
 * the whole list or an exception.
 */
#include "online/search_results.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace soffiora {

QByteArray percent_encode_query(const QString& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : text.toUtf8()) {
        // The byte must be unsigned: where char is signed, bytes from 0x80 up are negative and b
        // >> 4 would index before the start of hex. An "è" is the bytes C3 A8 and becomes %C3%A8;
        // a space becomes %20.
        const auto b = static_cast<unsigned char>(c);
        const bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                          (b >= '0' && b <= '9') || b == '_' || b == '.' || b == '-' || b == '~' ||
                          b == '/';
        if (keep) {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

QUrl search_url(const QString& base_url, const QString& query) {
    // The query is already encoded, so the address is built from encoded bytes; its percent signs
    // are taken as escapes and not encoded again.
    return QUrl::fromEncoded(base_url.toUtf8() +
                                 "/en/server/search/query3?query=" + percent_encode_query(query),
                             QUrl::StrictMode);
}

QString shortest_real_text(double value) {
    // NaN and the infinities leave first because their text has no exponent, which the parsing
    // below relies on.
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string sci(buf, res.ptr); // e.g. "-4.19e+01": shortest digits that read back
    std::string digits;
    std::size_t i = 0;
    const bool negative = sci[0] == '-';
    if (negative)
        ++i;
    // Collects the digits without the point, up to the exponent: "-4.19e+01" gives digits 419 and
    // exponent 1, the sign being kept in negative.
    for (; i < sci.size() && sci[i] != 'e'; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    const int exponent = std::stoi(sci.substr(i + 1));

    std::string out = negative ? "-" : "";
    // Exponents from -4 to 15 are written out in full, the others in scientific form. Zero arrives
    // as "0e+00" and comes out as 0.0.
    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0) {
            // For 0.00012 the digits are 12 and the exponent -4, so three zeros follow the point
            // before them.
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto int_len = static_cast<std::size_t>(exponent) + 1;
            // When the digits end before the point does, zeros fill the gap and ".0" marks a real:
            // 100 has digits 1 and int_len 3, giving 100.0. Otherwise the point falls inside the
            // digits: 419 with int_len 2 gives 41.9.
            if (digits.size() <= int_len) {
                out += digits + std::string(int_len - digits.size(), '0') + ".0";
            } else {
                out += digits.substr(0, int_len) + "." + digits.substr(int_len);
            }
        }
    } else {
        // One digit, then a point only if more digits follow, and an exponent of at least two
        // figures: 1e+16, 1.5e-07.
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        char exp_buf[16];
        std::snprintf(exp_buf, sizeof exp_buf, "e%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        out += exp_buf;
    }
    return QString::fromStdString(out);
}

namespace {

// The JSON reader keeps no trace of how a number was written (45.0 reads back as 45), so the
// literal texts of "lat" and "lon" are taken from the body itself. The body has already been
// read as valid JSON, so this walk can trust its grammar.
class RawCoordinateScanner {
public:
    // Keeps a reference, not a copy: the body must outlive the scanner. Each scanner is good for
    // one scan, since p_ moves forward and is not reset.
    explicit RawCoordinateScanner(const QByteArray& text) : s_(text) {}

    // For each element of the root's "results" array: the literal texts of "lat" and "lon".
    std::vector<std::pair<QByteArray, QByteArray>> scan() {
        std::vector<std::pair<QByteArray, QByteArray>> found;
        if (s_.startsWith("\xEF\xBB\xBF"))
            p_ = 3; // a byte-order mark, which the JSON reader skips too
        ws();
        if (peek() != '{')
            return found;
        ++p_;
        // At the top of each round p_ stands on the opening quote of a key. The steps below must
        // leave it just past the value and its comma, or the next key is read from the wrong
        // place.
        while (more('}')) {
            const QByteArray key = string_token();
            ws();
            ++p_; // ':'
            ws();
            if (key == "results" && peek() == '[') {
                found = scan_results(); // a repeated key counts once, the last one
            } else {
                skip_value();
            }
            ws();
            if (peek() == ',')
                ++p_;
        }
        return found;
    }

private:
    std::vector<std::pair<QByteArray, QByteArray>> scan_results() {
        // One pair is pushed per element, even for one that is not an object or has no
        // coordinates, so that index i here is index i of the parsed array.
        std::vector<std::pair<QByteArray, QByteArray>> found;
        ++p_; // '['
        while (more(']')) {
            std::pair<QByteArray, QByteArray> coords;
            if (peek() == '{') {
                ++p_;
                while (more('}')) {
                    const QByteArray key = string_token();
                    ws();
                    ++p_;
                    ws();
                    // The start is taken after the blanks and the end right after the value, so
                    // the slice is the bare literal, such as 45.0. With a repeated key the last
                    // one stays, as it does in the JSON reader.
                    const qsizetype start = p_;
                    skip_value();
                    if (key == "lat")
                        coords.first = s_.mid(start, p_ - start);
                    else if (key == "lon")
                        coords.second = s_.mid(start, p_ - start);
                    ws();
                    if (peek() == ',')
                        ++p_;
                }
                ++p_; // '}'
            } else {
                skip_value();
            }
            found.push_back(coords);
            ws();
            if (peek() == ',')
                ++p_;
        }
        ++p_; // ']'
        return found;
    }

    char peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    // Skips blanks; true while the current container has another member before close.
    bool more(char close) {
        ws();
        return p_ < s_.size() && peek() != close;
    }
    void ws() {
        while (p_ < s_.size() &&
               (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r'))
            ++p_;
    }
    void skip_string() {
        ++p_; // opening quote
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. The jump may pass the end of the text, hence the bounds check before each read.
        while (p_ < s_.size() && s_[p_] != '"')
            p_ += s_[p_] == '\\' ? 2 : 1;
        ++p_;
    }
    // A key, decoded: escapes are rare in keys, so they go through the JSON reader.
    QByteArray string_token() {
        const qsizetype start = p_;
        skip_string();
        const QByteArray raw = s_.mid(start, p_ - start);
        // Without a backslash the key is just the text between its quotes.
        if (!raw.contains('\\'))
            return raw.mid(1, raw.size() - 2);
        return QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString().toUtf8();
    }
    void skip_value() {
        const char c = peek();
        if (c == '"') {
            skip_string();
        } else if (c == '{' || c == '[') {
            // Counts brackets of both kinds together, which is enough because valid JSON nests
            // them properly.
            int depth = 0;
            do {
                const char d = peek();
                if (d == '"') {
                    // A string is skipped whole, so a bracket inside it does not change the depth.
                    // The continue goes to the loop's test, where depth is at least 1 because the
                    // first character was an opening bracket.
                    skip_string();
                    continue;
                }
                if (d == '{' || d == '[')
                    ++depth;
                else if (d == '}' || d == ']')
                    --depth;
                ++p_;
            } while (depth > 0 && p_ < s_.size());
        } else {
            // A number, true, false or null has no closing mark of its own: it ends at a comma, a
            // closing bracket or a blank, which is left for the caller.
            while (p_ < s_.size() && s_[p_] != ',' && s_[p_] != '}' && s_[p_] != ']' &&
                   s_[p_] != ' ' && s_[p_] != '\t' && s_[p_] != '\n' && s_[p_] != '\r')
                ++p_;
        }
    }

    const QByteArray& s_;
    qsizetype p_ = 0;
};

QString number_text(const QByteArray& literal, double value) {
    // A point or an exponent makes it a real, rewritten in shortest form: 41.90 becomes 41.9 and
    // 1E2 becomes 100.0, while 45 stays 45. An empty literal, when the scanner has none, also goes
    // by the value.
    const bool is_real = literal.contains('.') || literal.contains('e') || literal.contains('E');
    if (is_real || literal.isEmpty())
        return shortest_real_text(value);
    // An integer as written, which JSON keeps free of signs and leading zeros; only -0 is
    // written 0, as any integer reader does.
    return literal == "-0" ? QStringLiteral("0") : QString::fromLatin1(literal);
}

[[noreturn]] void bad_shape(const QString& what) {
    // Shape errors in the answer are thrown from here under one kind; being noreturn, it lets
    // callers carry on as if their check had passed.
    throw OnlineError(QStringLiteral("DataError"), what);
}

// An absent key and a null both count as no value, but any other type that is not a text throws
// and ends the reading of the whole answer.
std::optional<QString> optional_text(const QJsonObject& place, const char* key) {
    const QJsonValue v = place.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        bad_shape(QStringLiteral("search result \"%1\" is not a text").arg(QLatin1String(key)));
    return v.toString();
}

// The same rule for numbers: a coordinate sent as a quoted "45.0" is an error, not a missing
// value.
std::optional<double> optional_number(const QJsonObject& place, const char* key) {
    const QJsonValue v = place.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble())
        bad_shape(QStringLiteral("search result \"%1\" is not a number").arg(QLatin1String(key)));
    return v.toDouble();
}

} // namespace

std::vector<SearchPlace> parse_search_results(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        bad_shape(QStringLiteral("search answer is not JSON: %1 at byte %2")
                      .arg(error.errorString())
                      .arg(error.offset));
    if (!doc.isObject())
        bad_shape(QStringLiteral("search answer is not a JSON object"));
    const QJsonValue results = doc.object().value(QLatin1String("results"));
    // No "results" at all is an empty list and not a failure; run_search() reports it as nothing
    // found.
    if (results.isUndefined() || results.isNull())
        return {};
    if (!results.isArray())
        bad_shape(QStringLiteral("search \"results\" is not a list"));

    const QJsonArray array = results.toArray();
    // Runs only after the JSON reader has accepted the body, since the scanner does not check the
    // grammar itself.
    const auto raw = RawCoordinateScanner(body).scan();
    std::vector<SearchPlace> places;
    places.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            bad_shape(QStringLiteral("search result %1 is not an object").arg(i));
        const QJsonObject obj = array.at(i).toObject();
        SearchPlace place;
        place.name = optional_text(obj, "name");
        place.country = optional_text(obj, "country").value_or(QString());
        place.lat = optional_number(obj, "lat");
        place.lon = optional_number(obj, "lon");
        place.url = optional_text(obj, "url");
        place.iso2 = optional_text(obj, "iso2").value_or(QString());
        // Should the scanner have fewer elements than the array, the literals are empty and
        // number_text() falls back on the numeric value.
        const auto literal = static_cast<std::size_t>(i) < raw.size()
                                 ? raw[static_cast<std::size_t>(i)]
                                 : std::pair<QByteArray, QByteArray>{};
        if (place.lat)
            place.lat_text = number_text(literal.first, *place.lat);
        if (place.lon)
            place.lon_text = number_text(literal.second, *place.lon);
        places.push_back(std::move(place));
    }
    return places;
}

double get_dist(const SearchPlace& place, double lat_click, double lon_click) {
    // Infinity compares greater than any real distance, so places lacking a coordinate go last,
    // and as equals among themselves.
    if (!place.lat || !place.lon)
        return std::numeric_limits<double>::infinity();
    // The root is left out because only the order matters: 3 degrees of latitude and 4 of
    // longitude give 25.
    const double dlat = *place.lat - lat_click;
    const double dlon = *place.lon - lon_click;
    return dlat * dlat + dlon * dlon;
}

void sort_by_distance(std::vector<SearchPlace>& places, double lat_click, double lon_click) {
    std::stable_sort(places.begin(), places.end(), [&](const SearchPlace& a, const SearchPlace& b) {
        return get_dist(a, lat_click, lon_click) < get_dist(b, lat_click, lon_click);
    });
}

QString online_label(const SearchPlace& place) {
    const QString missing = QStringLiteral("?");
    // The four texts go in with a single arg() call, so a "%1" inside a place name is not taken
    // for a marker, as it could be with chained calls.
    return QStringLiteral("%1 (%2) [lat: %3, lon: %4]")
        .arg(place.name.value_or(missing), place.country, place.lat ? place.lat_text : missing,
             place.lon ? place.lon_text : missing);
}

LocationData online_record(const SearchPlace& place) {
    // Missing texts become empty strings, while missing coordinates stay unset instead of turning
    // into 0, which would be a real point.
    LocationData record;
    record.kwh_1kw = ONLINE_KWH_1KW;
    record.city = place.name.value_or(QString()).toStdString();
    record.province = place.country.toStdString();
    record.region = place.iso2.toStdString();
    record.source = ONLINE_SOURCE.toStdString();
    record.latitude = place.lat;
    record.longitude = place.lon;
    record.slug = place.url.value_or(QString()).toStdString();
    return record;
}

SearchTable build_search_table(const std::vector<SearchPlace>& places) {
    SearchTable result;
    for (const SearchPlace& place : places) {
        const QString label = online_label(place);
        // The label is also the key of the table, so the text in the list finds its record; the
        // two must be made from the same string.
        result.labels.append(label);
        result.table.insert_or_assign(label.toStdString(), online_record(place));
    }
    return result;
}

} // namespace soffiora
