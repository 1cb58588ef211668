/*
 * Names the program to Qt and finds its data folder by looking for a marker, beside the executable
 * before the installed place.
 */
#include "app/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace soffiora {

void set_application_identity(const QString& version) {
    // QSettings and QStandardPaths derive their default locations from these two names, so
    // changing either loses sight of existing files.
    QCoreApplication::setOrganizationName(ORGANIZATION_NAME);
    QCoreApplication::setApplicationName(APPLICATION_NAME);
    QCoreApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(APPLICATION_ID);
}

QString find_data_folder(const QString& executable_folder) {
    const QDir beside(executable_folder);
    if (QFileInfo::exists(beside.filePath(DATA_FOLDER_MARKER)))
        return QDir::cleanPath(beside.absolutePath());
    const QDir installed(beside.filePath(INSTALLED_DATA_FOLDER));
    if (QFileInfo::exists(installed.filePath(DATA_FOLDER_MARKER)))
        return QDir::cleanPath(installed.absolutePath());
    // Reached when neither folder holds the marker: callers get a path, never an error.
    return QDir::cleanPath(beside.absolutePath());
}

} // namespace soffiora
