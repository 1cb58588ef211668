/*
 * Finds the country outlines, parses them and prepares them for drawing. load_world_data tries the
 * downloaded copy, then the shipped one, then a download, and takes the first that yields a ring;
 * each goes through read_world_file and parse_world_data. The parser fills two lists in step, one
 * of rings and one of rings with country names, that share the same immutable points. The cache
 * relies on that immutability: ring_trig stores sines and cosines per ring, and update recomputes
 * them only where the pointer differs.
 */
#include "globe/world_data.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cmath>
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
        // Exactly two numbers are accepted; a third one, such as an altitude, makes the whole ring
        // malformed.
        if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
            return std::nullopt;
        ring.push_back({pair[0].toDouble(), pair[1].toDouble()});
    }
    return ring;
}

// The rings of one polygon (outer boundary, then holes), appended to out.
bool read_polygon(const QJsonValue& value, std::vector<WorldRing>& out) {
    // On failure out may already hold the rings read before the bad one, so the caller has to
    // discard it, as read_feature does by returning nothing.
    if (!value.isArray())
        return false;
    for (const QJsonValue& ring_value : value.toArray()) {
        auto ring = read_ring(ring_value);
        if (!ring)
            return false;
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
    // A missing key is accepted and read as an empty object, but a key that is present with
    // another type, null included, makes the feature malformed.
    if ((!geometry_value.isUndefined() && !geometry_value.isObject()) ||
        (!properties_value.isUndefined() && !properties_value.isObject()))
        return std::nullopt;
    const QJsonObject geometry = geometry_value.toObject();
    const QJsonObject properties = properties_value.toObject();
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonValue coords = geometry.value(QLatin1String("coordinates"));
    const QString name = properties.value(QLatin1String("NAME")).toString();

    std::vector<WorldRing> rings;
    // Other geometry types, and polygons without coordinates, are not malformed: they give no
    // rings and parsing goes on with the next feature.
    if (type == QLatin1String("Polygon") || type == QLatin1String("MultiPolygon")) {
        if (!coords.isUndefined()) {
            if (!coords.isArray())
                return std::nullopt;
            if (type == QLatin1String("Polygon")) {
                if (!read_polygon(coords, rings))
                    return std::nullopt;
            } else {
                // A MultiPolygon is one level deeper, an array of polygons. Their rings all land
                // in one flat list, so islands and holes are no longer told apart from outer
                // boundaries.
                for (const QJsonValue& polygon : coords.toArray())
                    if (!read_polygon(polygon, rings))
                        return std::nullopt;
            }
        }
    }
    return std::make_pair(std::move(rings), name);
}

} // namespace

// Returns empty lists when the text is not a JSON object with a "features" array. With three
// features of which the second is malformed, the rings of the first are kept and the third is not
// read.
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
            // Both lists get the same pointer at the same index. The drawing pairs them by that
            // index to find the highlighted country, so neither may be filtered or sorted alone.
            auto shared = std::make_shared<const WorldRing>(std::move(ring));
            data.polygons.push_back(shared);
            data.countries.push_back({shared, feature->second});
        }
    }
    return data;
}

WorldData read_world_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > WORLD_FILE_MAX_BYTES)
        return {};
    const QByteArray bytes = file.read(WORLD_FILE_MAX_BYTES + 1);
    if (bytes.size() > WORLD_FILE_MAX_BYTES) // a file that grew, or a device without a size
        return {};
    return parse_world_data(bytes);
}

// Blocks the calling thread in its own event loop until the reply ends, then writes the file if
// the body is complete, within max_bytes and a JSON object. Returns false in all other cases.
bool download_world_file(const QString& url, const QString& path, int timeout_ms,
                         qint64 max_bytes) {
    if (QThread::currentThread()->isInterruptionRequested())
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeout_ms);
    QNetworkReply* reply = manager.get(request);

    QByteArray body;
    bool too_big = false;
    QEventLoop loop;
    QTimer deadline; // the transfer time-out only covers silence; this bounds the whole wait
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    // Data is taken as it arrives, so an oversized body is cut off soon after passing the limit.
    // The flag records why, since the abort itself looks like any other network error.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > max_bytes) {
            too_big = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeout_ms);
    // A reply that has already finished would not emit its signal again, and the loop would then
    // wait for a quit that never comes.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    // Picks up what arrived after the last readyRead; the size is therefore checked again below.
    body += reply->readAll();
    // The loop also ends when the thread is told to quit (the window closing): an unfinished
    // reply is a failure, whatever it holds so far.
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError && !too_big &&
                    body.size() <= max_bytes;
    // The reply goes before the locals its handlers refer to, and before the manager that owns it.
    delete reply;
    if (!ok)
        return false;

    // An error page with a success status would otherwise be kept and never fetched again.
    QJsonParseError error{};
    if (!QJsonDocument::fromJson(body, &error).isObject() ||
        error.error != QJsonParseError::NoError)
        return false;

    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // half-written file at path for later starts to find.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(body) != body.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

WorldData load_world_data(const QString& data_folder, const QString& cache_folder,
                          const QString& url, bool may_download) {
    const QString downloaded = QDir(cache_folder).filePath(WORLD_DATA_FILE);
    if (QFileInfo::exists(downloaded)) {
        WorldData data = read_world_file(downloaded);
        // A file that is unreadable, too large or without a single ring counts as absent here, and
        // the next source is tried.
        if (!data.polygons.empty())
            return data;
    }
    const QString shipped = QDir(data_folder).filePath(WORLD_DATA_FILE);
    if (QFileInfo::exists(shipped)) {
        WorldData data = read_world_file(shipped);
        if (!data.polygons.empty())
            return data;
    }
    // A downloaded file that exists but gave no rings is not fetched again; the download is for
    // the case where there is none.
    if (!may_download || QFileInfo::exists(downloaded) || !QDir().mkpath(cache_folder))
        return {};
    download_world_file(url, downloaded); // a failure just leaves the tables empty
    // Reads back from disk, so fresh data passes the same size limit and parser as a cached copy.
    return read_world_file(downloaded);
}

// A null ring gives an entry with no points, which draws nothing.
RingTrig ring_trig(const WorldRingPtr& ring) {
    RingTrig out{ring, {}};
    if (!ring)
        return out;
    out.trig.reserve(ring->size());
    for (const GeoPoint& p : *ring) {
        const double lat = p.lat * DEG;
        const double lon = p.lon * DEG;
        out.trig.push_back({std::sin(lat), std::cos(lat), std::sin(lon), std::cos(lon)});
    }
    return out;
}

void GlobeOutlineCache::update(const std::vector<WorldRingPtr>& polygons) {
    // New slots start with a null ring, so they differ from any real polygon and are worked out
    // below; surplus slots are dropped.
    rings.resize(polygons.size());
    for (std::size_t i = 0; i < polygons.size(); ++i)
        if (rings[i].ring != polygons[i]) // rings are immutable: same pointer, same points
            rings[i] = ring_trig(polygons[i]);
}

} // namespace soffiora
