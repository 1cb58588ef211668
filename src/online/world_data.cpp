/*
 * Obtains the country outlines from GeoJSON, looking first at the cached copy, then at the shipped
 * file, and last at the network. load_world_data sets that order and gathers the reason for a
 * failure. parse_world_data is lenient and keeps what it read before a fault; read_world_outlines
 * adds the checks that a cached or downloaded copy must pass. The shipped file skips those checks
 * and needs only one ring.
 */
#include "online/world_data.h"

#include "model/outside_file.h"
#include "online/http_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QUrl>

#include <optional>

namespace soffiora {

namespace {

// A ring: an array of [longitude, latitude] pairs of numbers. Anything else is malformed.
std::optional<WorldRing> read_ring(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray positions = value.toArray();
    WorldRing ring;
    ring.reserve(positions.size());
    for (const QJsonValue& position : positions) {
        if (!position.isArray())
            return std::nullopt;
        const QJsonArray pair = position.toArray();
        // Exactly two numbers are accepted. A position with an altitude, such as [12.5, 41.9, 0],
        // rejects its ring, and through read_polygon and read_feature the whole feature, which
        // ends the parse there.
        if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
            return std::nullopt;
        ring.push_back({pair[0].toDouble(), pair[1].toDouble()});
    }
    return ring;
}

// The rings of one polygon (outer boundary, then holes), appended to out.
bool read_polygon(const QJsonValue& value, std::vector<WorldRing>& out) {
    if (!value.isArray())
        return false;
    for (const QJsonValue& ring_value : value.toArray()) {
        auto ring = read_ring(ring_value);
        if (!ring)
            return false;
        // Rings added before a later one fails stay in out, so a caller that gets false has to
        // drop the vector, as read_feature does.
        out.push_back(std::move(*ring));
    }
    return true;
}

// Every ring of one feature, or nothing when the feature is malformed.
std::optional<std::pair<std::vector<WorldRing>, QString>> read_feature(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject feature = value.toObject();
    const QJsonValue geometry_value = feature.value(QLatin1String("geometry"));
    const QJsonValue properties_value = feature.value(QLatin1String("properties"));
    // An absent key is allowed but an explicit null is not: a feature without "geometry" gives no
    // rings and reading goes on, while "geometry": null counts as malformed and stops it.
    if ((!geometry_value.isUndefined() && !geometry_value.isObject()) ||
        (!properties_value.isUndefined() && !properties_value.isObject()))
        return std::nullopt;
    // An undefined value becomes an empty object here, so the type and name below come out as
    // empty strings without further tests.
    const QJsonObject geometry = geometry_value.toObject();
    const QJsonObject properties = properties_value.toObject();
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonValue coords = geometry.value(QLatin1String("coordinates"));
    const QString name = properties.value(QLatin1String("NAME")).toString();

    std::vector<WorldRing> rings;
    if (type == QLatin1String("Polygon") || type == QLatin1String("MultiPolygon")) {
        if (!coords.isUndefined()) {
            if (!coords.isArray())
                return std::nullopt;
            if (type == QLatin1String("Polygon")) {
                if (!read_polygon(coords, rings))
                    return std::nullopt;
            } else {
                // A MultiPolygon nests one level deeper than a Polygon, and its parts are
                // flattened into one list: two polygons, one of them with a hole, give three
                // rings.
                for (const QJsonValue& polygon : coords.toArray())
                    if (!read_polygon(polygon, rings))
                        return std::nullopt;
            }
        }
    }
    return std::make_pair(std::move(rings), name);
}

} // namespace

WorldData parse_world_data(const QByteArray& json) {
    WorldData data;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return data;
    const QJsonValue features = doc.object().value(QLatin1String("features"));
    if (!features.isArray())
        return data;
    for (const QJsonValue& feature_value : features.toArray()) {
        auto feature = read_feature(feature_value);
        if (!feature)
            break; // keep what the features before it gave
        for (WorldRing& ring : feature->first) {
            // Both lists share one ring, so the coordinates are held once and live until the last
            // holder lets go. Being const, the ring cannot be changed through either list.
            auto shared = std::make_shared<const WorldRing>(std::move(ring));
            data.polygons.push_back(shared);
            // The lists grow in step: entry i of countries refers to the ring at entry i of
            // polygons. A country of several rings has its name repeated on each.
            data.countries.push_back({shared, feature->second});
        }
    }
    return data;
}

namespace {
// Copies nothing: the array points into the file's buffer, so the FileRead must outlive it and
// everything that shares its data.
QByteArray view_of(const FileRead& file) {
    return QByteArray::fromRawData(file.bytes.data.get(), qsizetype(file.bytes.size));
}
} // namespace

WorldData read_world_file(const QString& path) {
    // A pipe, a device or a file far larger than any world map gives nothing.
    const FileRead file = read_outside_file(QFile::encodeName(path).toStdString(),
                                            static_cast<std::uintmax_t>(WORLD_FILE_MAX_BYTES));
    // A failed read and a file without usable rings look the same to the caller, an empty
    // WorldData.
    return file.ok ? parse_world_data(view_of(file)) : WorldData{};
}

Outcome<WorldData> read_world_outlines(const QByteArray& json, std::size_t min_rings) {
    QJsonParseError error{};
    // Parsed here for the error text and its byte offset, which parse_world_data does not report.
    // That function then parses the same bytes again.
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return Outcome<WorldData>::failure(
            QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!doc.isObject() ||
        doc.object().value(QLatin1String("type")).toString() != QLatin1String("FeatureCollection"))
        return Outcome<WorldData>::failure(QStringLiteral("not a GeoJSON FeatureCollection"));
    WorldData data = parse_world_data(json);
    // Also limits how much a malformed feature may cut off. With a minimum of 100, a file that
    // breaks after 120 rings passes with those 120, and one that breaks after 99 fails.
    if (data.polygons.size() < min_rings)
        return Outcome<WorldData>::failure(
            QStringLiteral("%1 polygon rings, fewer than the %2 of a "
                           "world map")
                .arg(data.polygons.size())
                .arg(min_rings));
    return data;
}

Outcome<WorldData> download_world_file(const QString& url, const QString& path, int timeout_ms,
                                       qint64 max_bytes, const std::atomic<bool>* cancelled,
                                       std::size_t min_rings) {
    // Made for this one call on the calling thread, because a network access manager must be used
    // in the thread it belongs to. That lets the function run on a worker.
    QNetworkAccessManager nam;
    HttpRequest request;
    request.url = QUrl(url);
    request.timeout_ms = timeout_ms;
    // The transfer time-out only covers silence; the deadline bounds the whole wait.
    request.deadline_ms = timeout_ms;
    request.body_cap = max_bytes;
    const HttpResponse response = http_get(nam, request, cancelled);
    if (!response.ok)
        return Outcome<WorldData>::failure(response.error);
    // An error page or a message with a success status would otherwise be kept and never
    // fetched again.
    Outcome<WorldData> outlines = read_world_outlines(response.body, min_rings);
    if (!outlines)
        return Outcome<WorldData>::failure(QStringLiteral("%1 from %2").arg(outlines.error(), url));

    // Reached only once the body has passed the checks, so a refused answer leaves a file already
    // at path untouched. An empty string from the write means success.
    const std::string failure =
        write_outside_file(QFile::encodeName(path).toStdString(),
                           std::string_view(response.body.constData(), size_t(response.body.size())));
    if (!failure.empty())
        return Outcome<WorldData>::failure(
            QStringLiteral("cannot write %1: %2").arg(path, QString::fromStdString(failure)));
    return outlines;
}

Outcome<WorldData> load_world_data(const QString& data_folder, const QString& cache_folder,
                                   const QString& url, bool may_download,
                                   const std::atomic<bool>* cancelled, std::size_t min_rings) {
    const QString downloaded = QDir(cache_folder).filePath(WORLD_DATA_FILE);
    const QString shipped = QDir(data_folder).filePath(WORLD_DATA_FILE);
    // A cache folder that is the data folder holds the shipped file, which is never removed.
    const bool same_file =
        QFileInfo(downloaded).canonicalFilePath() == QFileInfo(shipped).canonicalFilePath();
    // The reason from the latest step tried, put in front of any download error. A missing file
    // has an empty canonical path, so same_file is also true when neither copy exists; that is why
    // the test before the download asks again whether the shipped file is there.
    QString why;
    if (QFileInfo::exists(downloaded) && !same_file) {
        const FileRead file = read_outside_file(QFile::encodeName(downloaded).toStdString(),
                                                static_cast<std::uintmax_t>(WORLD_FILE_MAX_BYTES));
        // A failed read is passed on as an empty array, which is not valid JSON, so it takes the
        // same path as a copy with bad content.
        Outcome<WorldData> cached =
            read_world_outlines(file.ok ? view_of(file) : QByteArray(), min_rings);
        if (cached)
            return cached;
        // A copy that does not read would be in the way for ever: it goes, and is fetched again.
        // What is no plain file (a device, a pipe someone put there) is left alone.
        if (file.ok || file.problem != FileProblem::not_regular) {
            why = QStringLiteral("%1: %2, removed").arg(downloaded, cached.error());
            QFile::remove(downloaded);
        } else
            why = QStringLiteral("%1: not a plain file").arg(downloaded);
    }
    if (QFileInfo::exists(shipped)) {
        WorldData data = read_world_file(shipped);
        // One ring is enough here, since min_rings applies only to cached and downloaded copies.
        if (!data.polygons.empty())
            return data;
        // Replaces what was noted about the cached copy.
        why = QStringLiteral("%1 gives no outlines").arg(shipped);
    }
    if (why.isEmpty())
        why = QStringLiteral("no %1").arg(WORLD_DATA_FILE);
    // A broken file in a data folder that is also the cache stays as it is.
    if (!may_download || (same_file && QFileInfo::exists(shipped)))
        return Outcome<WorldData>::failure(why);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(cache_folder))
        return Outcome<WorldData>::failure(QStringLiteral("cannot make %1").arg(cache_folder));
    // Saved under the cache path examined first above, so the next call finds it without the
    // network.
    Outcome<WorldData> fetched = download_world_file(url, downloaded, WORLD_DOWNLOAD_TIMEOUT_MS,
                                                     WORLD_FILE_MAX_BYTES, cancelled, min_rings);
    // Joins both causes, giving for example "no world_countries.json; download failed: " and then
    // the download's own error.
    if (!fetched)
        return Outcome<WorldData>::failure(
            QStringLiteral("%1; download failed: %2").arg(why, fetched.error()));
    return fetched;
}

} // namespace soffiora
