#pragma once
// The world's country outlines: reading world_countries.json, and downloading it into the
// per-user cache when no good copy is at hand.

#include "online/outcome.h"
#include "session/world_outlines.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstddef>

namespace soffiora {

inline const QString WORLD_DATA_FILE = QStringLiteral("world_countries.json");
// The real file is under 1 MB; anything far larger is not what we asked for.
inline constexpr qint64 WORLD_FILE_MAX_BYTES = 16 * 1024 * 1024;
// Start-up waits at most this long for the download of a missing file.
inline constexpr int WORLD_DOWNLOAD_TIMEOUT_MS = 15000;
// The fewest rings a world map worth keeping has. The coarsest usual world file (177 countries
// at 1:110 million) has about 290; an error answer, a single country or an empty collection has
// far fewer.
inline constexpr std::size_t WORLD_MIN_RINGS = 100;

// Reads a GeoJSON FeatureCollection. Polygon and MultiPolygon features give their rings (holes
// included) in file order; other types give none. A malformed feature stops the reading there,
// keeping the rings of the features before it; a text that is not a JSON object gives nothing.
WorldData parse_world_data(const QByteArray& json);
WorldData read_world_file(const QString& path);

// The outlines of a file worth keeping: a GeoJSON FeatureCollection that gives at least
// min_rings polygon rings. Anything else fails with the reason.
Outcome<WorldData> read_world_outlines(const QByteArray& json,
                                       std::size_t min_rings = WORLD_MIN_RINGS);

// Downloads url into path through http_get: the body must be a world worth keeping
// (read_world_outlines) and is written under a temporary name beside path, renamed only when
// complete. Waits for the answer (at most timeout_ms): call it on a worker. cancelled, when
// given, ends the wait at once. Any failure leaves no file.
Outcome<WorldData> download_world_file(const QString& url, const QString& path,
                                       int timeout_ms = WORLD_DOWNLOAD_TIMEOUT_MS,
                                       qint64 max_bytes = WORLD_FILE_MAX_BYTES,
                                       const std::atomic<bool>* cancelled = nullptr,
                                       std::size_t min_rings = WORLD_MIN_RINGS);

// The whole start-up step. A copy in cache_folder (a download) comes first: one that is not a
// world worth keeping is removed. Then the file shipped in data_folder; with neither and
// may_download, the file is downloaded into cache_folder, made when missing, once per call.
// data_folder is never written. Fails, with the reason, when no outlines could be had.
Outcome<WorldData> load_world_data(const QString& data_folder, const QString& cache_folder,
                                   const QString& url, bool may_download,
                                   const std::atomic<bool>* cancelled = nullptr,
                                   std::size_t min_rings = WORLD_MIN_RINGS);

} // namespace soffiora
