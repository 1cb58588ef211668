#include "app/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace soffiora {
namespace {

QString& settings_folder_override() {
    static QString folder;
    return folder;
}

const QString LAST_EXPORT_FOLDER_KEY = QStringLiteral("export/last_folder");

} // namespace

QString settings_file() {
    const QString folder = settings_folder_override().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               : settings_folder_override();
    return QDir(folder).filePath(SETTINGS_FILE_NAME);
}

void set_settings_folder(const QString& folder) {
    settings_folder_override() = folder;
}

std::unique_ptr<QSettings> open_settings() {
    return std::make_unique<QSettings>(settings_file(), QSettings::IniFormat);
}

QString last_export_folder() {
    const QString folder = open_settings()->value(LAST_EXPORT_FOLDER_KEY).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void remember_export_folder(const QString& saved_file) {
    const QString folder = QFileInfo(saved_file).absolutePath();
    auto settings = open_settings();
    if (settings->value(LAST_EXPORT_FOLDER_KEY).toString() == folder)
        return;
    settings->setValue(LAST_EXPORT_FOLDER_KEY, folder);
    settings->sync();
}

} // namespace soffiora
