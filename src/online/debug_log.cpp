#include "online/debug_log.h"

#include "model/outside_file.h"
#include "online/endpoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace soffiora {

QString debug_log_path() {
    return QDir(app_data_folder()).filePath(DEBUG_LOG_FILE);
}

namespace {
bool is_control(char16_t u) {
    return u < 0x20 || (u >= 0x7F && u < 0xA0);
}
} // namespace

QString escaped_controls(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!is_control(u))
            out += c;
        else if (u == '\n')
            out += QLatin1String("\\n");
        else if (u == '\r')
            out += QLatin1String("\\r");
        else if (u == '\t')
            out += QLatin1String("\\t");
        else
            out += (u < 0x80 ? QLatin1String("\\x") : QLatin1String("\\u00")) +
                   QString::number(int(u), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return out;
}

QString log_text(const QString& message) {
    // A line break followed by the indent of a continuation line is the entry's own: the text
    // between such breaks is escaped, the breaks kept.
    const QLatin1String continuation("\n    ");
    QString out;
    out.reserve(message.size());
    qsizetype from = 0;
    for (qsizetype at = message.indexOf(continuation); at >= 0;
         at = message.indexOf(continuation, from)) {
        out += escaped_controls(QStringView(message).mid(from, at - from));
        out += QLatin1Char('\n');
        from = at + 1; // the indent is text of the next part
    }
    out += escaped_controls(QStringView(message).mid(from));
    return out;
}

QString log_line(int fetch_id, const QString& message) {
    return QStringLiteral("[%1] %2\n").arg(fetch_id).arg(log_text(message));
}

namespace {
void append_entry(const QString& log_path, const QByteArray& entry) {
    // One writer at a time, so the entries of fetches running side by side never interleave.
    static std::mutex log_mutex;
    std::lock_guard lock(log_mutex);
    QDir().mkpath(QFileInfo(log_path).absolutePath()); // a new user has no data folder yet
    // A pipe nobody reads, or anything but a file, a device or a pipe, takes no entry (and
    // never holds the caller up).
    append_outside_file(QFile::encodeName(log_path).toStdString(),
                        std::string_view(entry.constData(), size_t(entry.size())));
}
} // namespace

void log_msg(const QString& log_path, int fetch_id, const QString& message) {
    append_entry(log_path, log_line(fetch_id, message).toUtf8());
}

void log_msg(const QString& log_path, const QString& tag, const QString& message) {
    append_entry(log_path,
                 QStringLiteral("[%1] %2\n").arg(log_text(tag), log_text(message)).toUtf8());
}

} // namespace soffiora
