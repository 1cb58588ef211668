/*
 * Finds the reason for a failed write by looking at the path on disk first, then at the error the
 * device recorded, and last at the write permissions, so that the most concrete cause is the one
 * reported.
 */
#include "session/file_error.h"

#include <QDir>
#include <QFileInfo>

namespace soffiora {

QString file_write_error(const QFileDevice& file, const QString& path) {
    const QFileInfo info(path);
    // The absolute path lets a bare file name be checked against the current directory.
    const QFileInfo folder(info.absolutePath());
    const QString folder_name = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (info.isDir())
        return QStringLiteral("è una cartella, non un file");
    // Tested before isDir(), which is false for a missing folder too.
    if (!folder.exists())
        return QStringLiteral("la cartella %1 non esiste").arg(folder_name);
    if (!folder.isDir())
        return QStringLiteral("%1 non è una cartella").arg(folder_name);
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("permesso negato");
    case QFileDevice::ResourceError:
        return QStringLiteral("spazio esaurito sul disco");
    case QFileDevice::WriteError:
        return QStringLiteral("scrittura non riuscita");
    default:
        break;
    }
    if (!folder.isWritable())
        return QStringLiteral("permesso negato nella cartella %1").arg(folder_name);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("il file è protetto dalla scrittura");
    return QStringLiteral("impossibile scrivere il file");
}

} // namespace soffiora
