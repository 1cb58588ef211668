#pragma once
// Location tables that are no regular file, for the window's start-up and the command line alike:
// each puts something at the table's path that an ordinary read would misread or wait on for ever.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace soffiora::testing {

struct NotAFileCase {
    const char* name;
    std::function<bool(const QString& path)> make; // true when it made it
};

inline const std::vector<NotAFileCase>& not_a_file_tables() {
    static const std::vector<NotAFileCase> cases = {
        {"folder", [](const QString& path) { return QDir().mkdir(path); }},
        // A pipe nobody writes to: an ordinary open would wait for ever.
        {"pipe",
         [](const QString& path) { return ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0; }},
        {"endless device",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
    };
    return cases;
}

// Puts the case's thing at the path, after whatever an earlier case left there.
inline bool make_not_a_file(const NotAFileCase& c, const QString& path) {
    QDir(path).removeRecursively();
    QFile::remove(path);
    return c.make(path);
}

// The reason the table's message gives for each of them.
inline const QString NOT_A_FILE_REASON = QStringLiteral("comuni_italia.csv: non è un file normale");

} // namespace soffiora::testing
