#pragma once
// The flags of online places' countries, downloaded once into the Flags folder of the per-user
// cache folder. (The local flags of the offline countries are read by the start-up loader.)

#include <QImage>
#include <QString>

#include <atomic>
#include <optional>

namespace soffiora {

inline const QString FLAG_CACHE_FOLDER = QStringLiteral("Flags");

// The code as used in the request and the cache file name: trimmed, lower case, ASCII letters,
// digits and hyphens only; none when empty or when anything else is in it.
std::optional<QString> normalise_flag_code(const QString& country_code);

// Flags / "{code}.png" in the given cache folder.
QString flag_cache_path(const QString& cache_folder, const QString& code);

struct FlagArgs {
    QString code;       // already normalised
    QString cache_path; // the file to read or to create
    QString base_url;
    int timeout_ms = 5000;
};

struct FlagOutcome {
    QImage image;  // null: nothing to show
    QString error; // the failure of the download, when there was one
};

// The worker's body: downloads the flag unless it is cached, writes the file only once the
// whole body is in, and reads the cached image. A failed download writes the one line
// "Failed to download flag: {error}" to the standard output. Blocks on its own event loop.
FlagOutcome download_flag(const FlagArgs& args, const std::atomic<bool>* cancelled = nullptr);

} // namespace soffiora
