#pragma once
// Endpoints that all lead to a closed port on this machine: nothing a test starts reaches the
// internet, and every request fails at once.

#include "online/endpoints.h"

namespace soffiora::testing {

inline Endpoints closed_endpoints(const QString& closed = QStringLiteral("https://127.0.0.1:9")) {
    Endpoints endpoints;
    endpoints.meteoblue_base_url = endpoints.nominatim_base_url = endpoints.flag_images_base_url =
        closed;
    endpoints.world_data_url = endpoints.connectivity_probe_url = closed + QStringLiteral("/x");
    return endpoints;
}

} // namespace soffiora::testing
