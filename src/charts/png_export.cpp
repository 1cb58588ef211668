/*
 * Checks for a PNG file name and encodes an image to PNG in memory before handing the bytes on to
 * be written.
 */
#include "charts/png_export.h"

#include "model/outside_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>

namespace soffiora {

// Only the part after the last dot counts: "rose.v2.PNG" passes, "rose.png.txt" does not.
bool has_png_suffix(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

QString write_png(const QImage& image, const QString& path) {
    if (image.isNull())
        return QCoreApplication::translate("PngExport", "immagine vuota");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed encoding returns here, before the path is touched.
    if (!writer.write(image))
        return writer.errorString();
    return QString::fromStdString(
        write_outside_file(QFile::encodeName(path).toStdString(),
                           std::string_view(png.constData(), size_t(png.size()))));
}

} // namespace soffiora
