#include "online/endpoints.h"

#include <QStandardPaths>

#include <atomic>
#include <mutex>

namespace soffiora {

namespace {
std::atomic<bool> offline_flag{false};

// Set on the GUI thread, read when a worker is started; the mutex keeps a test that moves a
// folder from racing a worker that reads it.
struct UserFolders {
    std::mutex mutex;
    QString cache;
    QString app_data;
};
UserFolders& user_folders() {
    static UserFolders folders;
    return folders;
}
} // namespace

bool offline_only() {
    return offline_flag.load();
}
void set_offline_only(bool offline) {
    offline_flag.store(offline);
}

QString cache_folder() {
    {
        std::lock_guard lock(user_folders().mutex);
        if (!user_folders().cache.isEmpty())
            return user_folders().cache;
    }
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}
void set_cache_folder(const QString& folder) {
    std::lock_guard lock(user_folders().mutex);
    user_folders().cache = folder;
}

QString app_data_folder() {
    {
        std::lock_guard lock(user_folders().mutex);
        if (!user_folders().app_data.isEmpty())
            return user_folders().app_data;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
void set_app_data_folder(const QString& folder) {
    std::lock_guard lock(user_folders().mutex);
    user_folders().app_data = folder;
}

void set_working_folder(const QString& folder) {
    set_cache_folder(folder);
    set_app_data_folder(folder);
}

} // namespace soffiora
