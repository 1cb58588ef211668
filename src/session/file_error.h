#pragma once
// Why a file could not be written, said in Italian: the system's own message (in English, or in
// the system's language) is no text of this program.

#include <QFileDevice>
#include <QString>

namespace soffiora {

// The reason a write to `path` through `file` failed: a missing folder, a folder given for a
// file, a refused permission, a full disk, or a plain failure.
QString file_write_error(const QFileDevice& file, const QString& path);

} // namespace soffiora
