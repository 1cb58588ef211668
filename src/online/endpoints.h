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

// The working folder, where the debug log and the flag cache live. Default: the current folder.
QString working_folder();
void set_working_folder(const QString& folder);

} // namespace soffiora
