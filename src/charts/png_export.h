#pragma once
// Writing a chart picture to a PNG file.

#include <QImage>
#include <QString>

namespace soffiora {

// True when the path names a PNG file (".png", any case); other names are refused rather than
// given PNG bytes under a name that says otherwise.
bool has_png_suffix(const QString& path);

// Writes the image as PNG, whole or not at all (a failed write leaves no partial file and no
// earlier file damaged). Returns the failure's message, or an empty text on success.
QString write_png(const QImage& image, const QString& path);

} // namespace soffiora
