#pragma once
// The world's country outlines: reading world_countries.json, downloading it when it is
// missing, and the per-point trigonometry the globe drawing keeps beside each ring.

#include "globe/globe_geometry.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional> // the window's replaceable globe clock
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QTimer;

namespace soffiora {

// Each ring is stored once; the drawing list and the country list share it.
using WorldRingPtr = std::shared_ptr<const WorldRing>;

struct CountryRing {
    WorldRingPtr ring;
    QString name; // the feature's "NAME"; empty when it has none
};

struct WorldData {
    std::vector<WorldRingPtr> polygons; // drawing order
    std::vector<CountryRing> countries; // the same rings, same order, with their names
};

inline const QString WORLD_DATA_FILE = QStringLiteral("world_countries.json");
// The real file is under 1 MB; anything far larger is not what we asked for.
inline constexpr qint64 WORLD_FILE_MAX_BYTES = 16 * 1024 * 1024;
// Start-up waits at most this long for the download of a missing file.
inline constexpr int WORLD_DOWNLOAD_TIMEOUT_MS = 15000;

// Reads a GeoJSON FeatureCollection. Polygon and MultiPolygon features give their rings (holes
// included) in file order; other types give none. A malformed feature stops the reading there,
// keeping the rings of the features before it; a text that is not a JSON object gives nothing.
WorldData parse_world_data(const QByteArray& json);
WorldData read_world_file(const QString& path);

// Downloads url into path: the body is checked to be a JSON object and written under a
// temporary name beside path, renamed only when complete. Blocks the calling thread (with its
// own event loop) for at most timeout_ms: call it from a worker thread only. Any failure leaves
// no file and returns false.
bool download_world_file(const QString& url, const QString& path,
                         int timeout_ms = WORLD_DOWNLOAD_TIMEOUT_MS,
                         qint64 max_bytes = WORLD_FILE_MAX_BYTES);

// The whole start-up step. A copy in cache_folder (a download) comes first; then the file
// shipped in data_folder; with neither (or only broken ones) and may_download, the file is
// downloaded into cache_folder, made when missing, and read. data_folder is never written.
// Never fails: a missing or broken file gives empty tables.
WorldData load_world_data(const QString& data_folder, const QString& cache_folder,
                          const QString& url, bool may_download);

// sin and cos of each position's latitude and longitude, worked out once per ring so that a
// globe frame needs no trigonometry per point.
struct RingTrig {
    WorldRingPtr ring;
    std::vector<std::array<double, 4>> trig; // sin lat, cos lat, sin lon, cos lon
};
struct GlobeOutlineCache {
    std::vector<RingTrig> rings;
    // Rebuilds what no longer belongs to the rings given (cheap when nothing changed).
    void update(const std::vector<WorldRingPtr>& polygons);
};
RingTrig ring_trig(const WorldRingPtr& ring);

} // namespace soffiora
