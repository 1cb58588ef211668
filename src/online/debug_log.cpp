#include "online/debug_log.h"

#include "online/endpoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace soffiora {

QString debug_log_path() {
    return QDir(app_data_folder()).filePath(DEBUG_LOG_FILE);
}

QString log_line(int fetch_id, const QString& message) {
    return QStringLiteral("[%1] %2\n").arg(fetch_id).arg(message);
}

namespace {
void append_entry(const QString& log_path, const QByteArray& entry) {
    // One writer at a time, so the entries of fetches running side by side never interleave.
    static std::mutex log_mutex;
    std::lock_guard lock(log_mutex);
    QDir().mkpath(QFileInfo(log_path).absolutePath()); // a new user has no data folder yet
    QFile file(log_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write(entry);
}
} // namespace

void log_msg(const QString& log_path, int fetch_id, const QString& message) {
    append_entry(log_path, log_line(fetch_id, message).toUtf8());
}

void log_msg(const QString& log_path, const QString& tag, const QString& message) {
    append_entry(log_path, QStringLiteral("[%1] %2\n").arg(tag, message).toUtf8());
}

} // namespace soffiora
