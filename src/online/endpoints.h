#pragma once
// Endpoint settings: where the online features go. Module-level so that tests can point them
// at a fake server on 127.0.0.1.

#include <QString>

namespace soffiora {

extern QString METEOBLUE_BASE_URL;
extern QString NOMINATIM_BASE_URL;
extern QString FLAG_IMAGES_BASE_URL;
extern QString WORLD_DATA_URL;
extern QString CONNECTIVITY_PROBE_URL;

// Time-outs of the online requests in milliseconds; each request has its own.
extern int METEOBLUE_TIMEOUT_MS; // place search, climate page, chart data
extern int FLAG_TIMEOUT_MS;      // flag images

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
