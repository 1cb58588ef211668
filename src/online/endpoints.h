#pragma once
// Endpoint settings: where the online features go and how long each may take. One value, handed
// to OnlineServices when it is made; tests hand it one that points at a fake server on 127.0.0.1.

#include <QString>

namespace soffiora {

inline const QString METEOBLUE_BASE_URL = QStringLiteral("https://www.meteoblue.com");
inline const QString NOMINATIM_BASE_URL = QStringLiteral("https://nominatim.openstreetmap.org");
inline const QString FLAG_IMAGES_BASE_URL = QStringLiteral("https://flagcdn.com");
inline const QString WORLD_DATA_URL =
    QStringLiteral("https://raw.githubusercontent.com/nvkelso/natural-earth-vector/master/geojson/"
                   "ne_110m_admin_0_countries.geojson");
// "Online" means the weather website answers, so the online features can work.
inline const QString CONNECTIVITY_PROBE_URL = QStringLiteral("https://www.meteoblue.com/");

// Time-outs of the online requests in milliseconds; each request has its own.
inline constexpr int METEOBLUE_TIMEOUT_MS = 8000;    // place search, climate page, chart data
inline constexpr int FLAG_TIMEOUT_MS = 5000;         // flag images
inline constexpr int CONNECTIVITY_TIMEOUT_MS = 2000; // one probe, before it counts as offline
// However an answer trickles in, it is whole within this time or the request has failed.
inline constexpr int REQUEST_DEADLINE_MS = 20000;

struct Endpoints {
    QString meteoblue_base_url = METEOBLUE_BASE_URL;
    QString nominatim_base_url = NOMINATIM_BASE_URL;
    QString flag_images_base_url = FLAG_IMAGES_BASE_URL;
    QString world_data_url = WORLD_DATA_URL;
    QString connectivity_probe_url = CONNECTIVITY_PROBE_URL;
    int meteoblue_timeout_ms = METEOBLUE_TIMEOUT_MS;
    int meteoblue_deadline_ms = REQUEST_DEADLINE_MS; // the whole answer of each request
    int flag_timeout_ms = FLAG_TIMEOUT_MS;
    int connectivity_timeout_ms = CONNECTIVITY_TIMEOUT_MS;
};

// Off the network: set by --offline. Every function that sends a request (the HTTP GET of the
// online features, the connectivity probe, the reverse geocoding, the world-outlines download)
// checks it and sends nothing while it is on. Read from worker threads too.
bool offline_only();
void set_offline_only(bool offline);
// The one-line reason a refused request gives.
inline const QString OFFLINE_ERROR = QStringLiteral("network disabled by --offline");

// The per-user folders the program writes to; it never writes beside itself. Defaults: the
// standard places of QStandardPaths, CacheLocation for downloads (world outlines, the Flags
// cache) and AppDataLocation for the debug log. Tests point them elsewhere; an empty folder
// restores the default. Neither is created here: whoever writes creates what it needs.
QString cache_folder();
void set_cache_folder(const QString& folder);
QString app_data_folder();
void set_app_data_folder(const QString& folder);
// Points both per-user folders at one folder (tests); empty: both back to their defaults.
void set_working_folder(const QString& folder);

} // namespace soffiora
