#include "charts/png_export.h"

#include "session/file_error.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>

namespace soffiora {

bool has_png_suffix(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

QString write_png(const QImage& image, const QString& path) {
    if (image.isNull())
        return QStringLiteral("immagine vuota");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file_write_error(file, path);
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        const QString error = file.error() != QFileDevice::NoError
                                  ? file_write_error(file, path)
                                  : QStringLiteral("immagine non scritta");
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file_write_error(file, path);
    return {};
}

} // namespace soffiora
