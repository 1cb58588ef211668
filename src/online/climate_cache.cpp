/*
 * Turns a downloaded climate into compact JSON and back, and keeps it on disk with one file per
 * key. A caller builds the key from the site, the place name and the coordinates, hashes it into a
 * path, then passes both to the read or the write function. The key is also stored inside the
 * file, so a file is accepted only for the place it was written for. Reading runs each check again
 * before it hands data on, and sorts the outcome into missing, fresh, expired or damaged. Nothing
 * is remembered between calls.
 */
#include "online/climate_cache.h"

#include "model/outside_file.h"
#include "online/climate_data.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace soffiora {
namespace {

// Shared by the writer and the reader: a changed format would make files already on disk fail the
// date check, and read_cached_climate would then remove them as damaged.
const QString DATE_FORMAT = QStringLiteral("yyyy-MM-dd");

template <std::size_t N> QJsonArray counts_json(const std::array<int, N>& counts) {
    QJsonArray out;
    for (int c : counts)
        out.append(c);
    return out;
}

QJsonArray days_json(const std::array<double, 12>& days) {
    QJsonArray out;
    for (double d : days)
        out.append(d);
    return out;
}

// A whole count from 0 to most, or none.
std::optional<int> count_of(const QJsonValue& value, double most) {
    if (!value.isDouble())
        return std::nullopt;
    const double v = value.toDouble();
    // Written as a negation so that NaN fails too. The floor test turns away fractions such as
    // 3.5, and the upper bound, 31 or 1e9 in the calls below, keeps the cast inside an int.
    if (!(v >= 0 && v <= most) || v != std::floor(v))
        return std::nullopt;
    return static_cast<int>(v);
}

// rows × 7 whole counts; none for any other shape.
template <std::size_t Rows>
std::optional<std::array<RangeCounts, Rows>> count_rows(const QJsonValue& value, double most) {
    // The exact size is settled before any element is read, so the loops below never index past
    // the end.
    if (!value.isArray() || value.toArray().size() != qsizetype(Rows))
        return std::nullopt;
    std::array<RangeCounts, Rows> rows{};
    for (std::size_t r = 0; r < Rows; ++r) {
        const QJsonValue row = value.toArray().at(qsizetype(r));
        if (!row.isArray() || row.toArray().size() != 7)
            return std::nullopt;
        for (std::size_t k = 0; k < 7; ++k) {
            const std::optional<int> c = count_of(row.toArray().at(qsizetype(k)), most);
            if (!c)
                return std::nullopt;
            rows[r][k] = *c;
        }
    }
    return rows;
}

// Checks the shape and the type only; whether the numbers fit their months is left to
// solar_days_problem.
std::optional<std::array<double, 12>> days_of(const QJsonValue& value) {
    if (!value.isArray() || value.toArray().size() != 12)
        return std::nullopt;
    std::array<double, 12> days{};
    for (std::size_t m = 0; m < 12; ++m) {
        const QJsonValue v = value.toArray().at(qsizetype(m));
        if (!v.isDouble())
            return std::nullopt;
        days[m] = v.toDouble();
    }
    return days;
}

} // namespace

QString climate_place_key(const QString& base_url, const QString& city_label,
                          std::optional<double> lat, std::optional<double> lon) {
    const auto real = [](std::optional<double> v) {
        return v ? shortest_real_text(*v) : QStringLiteral("None");
    };
    // The four-argument form of arg fills all places in one pass, so a "%1" inside the address or
    // the name stays plain text. Labels that differ only after the "(" are told apart by their
    // coordinates alone.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(base_url, search_name_from_label(city_label), real(lat), real(lon));
}

QString climate_cache_path(const QString& cache_folder, const QString& key) {
    // The key holds slashes and spaces, which must not reach the file name; the hash gives 40 hex
    // digits instead. It also makes the name unreadable, which is one more reason to keep the key
    // in the file.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return QDir(cache_folder)
        .filePath(CLIMATE_CACHE_FOLDER + QLatin1Char('/') + QString::fromLatin1(hash.toHex()) +
                  QStringLiteral(".json"));
}

// The names inserted here must match those climate_from_json looks up.
QByteArray climate_to_json(const QString& key, const ClimateFetchData& data) {
    QJsonObject root;
    root.insert(QStringLiteral("place"), key);
    root.insert(QStringLiteral("downloaded"), data.downloaded.toString(DATE_FORMAT));
    QJsonArray distribution, rose;
    for (const RangeCounts& month : data.distribution)
        distribution.append(counts_json(month));
    for (const RangeCounts& direction : data.rose)
        rose.append(counts_json(direction));
    root.insert(QStringLiteral("distribution"), distribution);
    root.insert(QStringLiteral("rose"), rose);
    // Without day types the name is left out altogether: the reader takes an absent "solar" as
    // none, but refuses a null.
    if (data.solar) {
        QJsonObject solar;
        solar.insert(QStringLiteral("sunny"), days_json(data.solar->sunny));
        solar.insert(QStringLiteral("partly_cloudy"), days_json(data.solar->partly_cloudy));
        solar.insert(QStringLiteral("overcast"), days_json(data.solar->overcast));
        solar.insert(QStringLiteral("precip"), days_json(data.solar->precip));
        root.insert(QStringLiteral("solar"), solar);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Stops at the first check that fails and returns its reason, so data is handed out only once
// every part has passed.
Outcome<ClimateFetchData> climate_from_json(const QByteArray& bytes, const QString& key) {
    using Result = Outcome<ClimateFetchData>;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Result::failure(QStringLiteral("not a JSON object"));
    const QJsonObject root = doc.object();
    // A missing or non-text "place" reads as an empty string, and so fails here for any key that
    // is not empty.
    if (root.value(QLatin1String("place")).toString() != key)
        return Result::failure(QStringLiteral("the climate of another place"));
    ClimateFetchData data;
    data.downloaded =
        QDate::fromString(root.value(QLatin1String("downloaded")).toString(), DATE_FORMAT);
    if (!data.downloaded.isValid())
        return Result::failure(QStringLiteral("no valid download date"));
    // No class can hold more days than the longest month has, hence 31.
    const auto distribution = count_rows<12>(root.value(QLatin1String("distribution")), 31);
    if (!distribution)
        return Result::failure(QStringLiteral("the distribution is not 12 months of 7 counts"));
    // normalise_month makes each month add up exactly, so another sum means that the file does not
    // hold what was written. February must give 28 in leap years too, as MONTH_DAYS has it.
    for (std::size_t m = 0; m < 12; ++m) {
        int sum = 0;
        for (int c : (*distribution)[m])
            sum += c;
        if (sum != MONTH_DAYS[m])
            return Result::failure(QStringLiteral("month %1 does not add up").arg(m + 1));
    }
    data.distribution = *distribution;
    // The limit follows checked_count, which keeps rose counts below 1e9. The rose has no fixed
    // total to compare with.
    const auto rose = count_rows<16>(root.value(QLatin1String("rose")), 1e9);
    if (!rose)
        return Result::failure(QStringLiteral("the rose is not 16 directions of 7 counts"));
    data.rose = *rose;
    const QJsonValue solar = root.value(QLatin1String("solar"));
    if (!solar.isUndefined()) {
        // For anything but an object this gives an empty one, so the four lookups fail harmlessly
        // and the test below reports it.
        const QJsonObject o = solar.toObject();
        const auto sunny = days_of(o.value(QLatin1String("sunny")));
        const auto partly = days_of(o.value(QLatin1String("partly_cloudy")));
        const auto overcast = days_of(o.value(QLatin1String("overcast")));
        const auto precip = days_of(o.value(QLatin1String("precip")));
        if (!solar.isObject() || !sunny || !partly || !overcast || !precip)
            return Result::failure(QStringLiteral("the day types are not 4 × 12 numbers"));
        data.solar = SolarData{*sunny, *partly, *overcast, *precip};
        if (const auto problem = solar_days_problem(*data.solar))
            return Result::failure(*problem);
    }
    return data;
}

// Each failure, whether from reading or from parsing, leaves its reason in problem and falls
// through to the common end; only a good file returns from inside the branches.
CachedClimate read_cached_climate(const QString& path, const QString& key, const QDate& today) {
    CachedClimate cached;
    // Read as every outside file is: a plain file, whole, up to its cap.
    const FileRead file = read_outside_file(QFile::encodeName(path).toStdString(), CLIMATE_FILE_CAP);
    if (file.missing)
        return cached;
    std::optional<QString> problem;
    if (!file.ok) {
        problem = file.problem == FileProblem::too_large
                      ? QStringLiteral("larger than %1 bytes").arg(CLIMATE_FILE_CAP)
                  : file.problem == FileProblem::not_regular
                      ? QStringLiteral("not a plain file")
                      : QString::fromStdString(file.reason);
    } else if (Outcome<ClimateFetchData> read = climate_from_json(
                   QByteArray(file.bytes.data.get(), qsizetype(file.bytes.size)), key);
               !read) {
        problem = read.error();
    } else {
        cached.data = std::move(read).value();
        // Downloaded on 1 March, a file has age 29 on 30 March and is fresh; on 31 March the age
        // is 30 and it is expired. The data is filled in either way.
        const qint64 age = cached.data.downloaded.daysTo(today);
        // A date ahead of today (a clock set back) proves nothing: download again.
        cached.state = age >= 0 && age < CLIMATE_CACHE_DAYS ? CachedClimate::State::fresh
                                                            : CachedClimate::State::expired;
        return cached;
    }
    cached.state = CachedClimate::State::damaged;
    cached.problem = *problem;
    // Only a plain file of ours is removed; anything else there is left alone.
    if (file.problem != FileProblem::not_regular)
        QFile::remove(path);
    return cached;
}

QString write_cached_climate(const QString& path, const QString& key,
                             const ClimateFetchData& data) {
    // mkpath also succeeds when the folder is already there, so every write can call it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create %1").arg(QFileInfo(path).absolutePath());
    const QByteArray bytes = climate_to_json(key, data);
    const std::string failure =
        write_outside_file(QFile::encodeName(path).toStdString(),
                           std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // An empty failure text means success and becomes the empty string that callers test for.
    return QString::fromStdString(failure);
}

} // namespace soffiora
