#include "online/endpoints.h"

#include <QDir>

namespace soffiora {

QString METEOBLUE_BASE_URL = QStringLiteral("https://www.meteoblue.com");
QString NOMINATIM_BASE_URL = QStringLiteral("https://nominatim.openstreetmap.org");
QString FLAG_IMAGES_BASE_URL = QStringLiteral("https://flagcdn.com");
QString WORLD_DATA_URL =
    QStringLiteral("https://raw.githubusercontent.com/nvkelso/natural-earth-vector/master/geojson/"
                   "ne_110m_admin_0_countries.geojson");
// "Online" means the weather website answers, so the online features can work.
QString CONNECTIVITY_PROBE_URL = QStringLiteral("https://www.meteoblue.com/");

int METEOBLUE_TIMEOUT_MS = 8000;
int FLAG_TIMEOUT_MS = 5000;

namespace {
QString& working_folder_ref() {
    static QString folder;
    return folder;
}
} // namespace

QString working_folder() {
    return working_folder_ref().isEmpty() ? QDir::currentPath() : working_folder_ref();
}
void set_working_folder(const QString& folder) {
    working_folder_ref() = folder;
}

} // namespace soffiora
