#pragma once
// The downloaded climates kept in the cache folder: one file per place (its name and coordinates
// on the weather site), holding the distribution, the rose, the day types when they came, and the
// day of the download. A file older than CLIMATE_CACHE_DAYS is downloaded again and replaced; a
// file that does not read back as a place's climate is removed.

#include "online/climate_fetch.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace soffiora {

inline const QString CLIMATE_CACHE_FOLDER = QStringLiteral("Climate");
inline constexpr int CLIMATE_CACHE_DAYS = 30;
// Far above a real file (about 2 KiB).
inline constexpr std::uintmax_t CLIMATE_FILE_CAP = 256 * 1024;

// What identifies a place's climate: the weather site, the name searched for and the
// coordinates the best match is chosen by.
QString climate_place_key(const QString& base_url, const QString& city_label,
                          std::optional<double> lat, std::optional<double> lon);
// Climate / "{SHA-1 of the key}.json" in the given cache folder.
QString climate_cache_path(const QString& cache_folder, const QString& key);

QByteArray climate_to_json(const QString& key, const ClimateFetchData& data);
// The climate of a file's bytes, checked as a download is; the reason when it is not one, or
// is another place's.
Outcome<ClimateFetchData> climate_from_json(const QByteArray& bytes, const QString& key);

struct CachedClimate {
    enum class State { missing, fresh, expired, damaged };
    State state = State::missing;
    ClimateFetchData data; // fresh or expired
    QString problem;       // damaged: why (the file is gone)
};
// Reads the file at path for key; removes it when damaged.
CachedClimate read_cached_climate(const QString& path, const QString& key, const QDate& today);
// Writes as every outside file is written (whole or not at all), creating the folder; "" or the
// reason it could not.
QString write_cached_climate(const QString& path, const QString& key,
                             const ClimateFetchData& data);

} // namespace soffiora
