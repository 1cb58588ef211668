/*
 * Fetches one flag image into a cache folder and hands it back decoded. A country code is first
 * normalised, then turned into a cache path; download_flag() takes both, asks the network only
 * when no file is there, and reads the image from that file even straight after a download. It
 * blocks, so it belongs on a worker thread.
 */
#include "online/flags.h"

#include "model/outside_file.h"
#include "online/endpoints.h"
#include "online/http_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>

#include <cstdio>

namespace soffiora {

// Neither a slash nor a dot passes, so the code stays one file name and one URL segment: " IT "
// gives "it", "i/t" gives none.
std::optional<QString> normalise_flag_code(const QString& country_code) {
    const QString code = country_code.trimmed().toLower();
    if (code.isEmpty())
        return std::nullopt;
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-';
        if (!allowed)
            return std::nullopt;
    }
    return code;
}

QString flag_cache_path(const QString& cache_folder, const QString& code) {
    return QDir(cache_folder)
        .filePath(FLAG_CACHE_FOLDER + QLatin1Char('/') + code + QStringLiteral(".png"));
}

FlagOutcome download_flag(const FlagArgs& args, const std::atomic<bool>* cancelled) {
    FlagOutcome outcome;
    // Presence alone decides, with no look at age or content.
    if (!QFileInfo::exists(args.cache_path)) {
        QNetworkAccessManager nam;
        // A malformed base address gives an invalid URL here, which http_get() refuses without
        // sending.
        const QUrl url = QUrl::fromEncoded(
            args.base_url.toUtf8() + "/w40/" + args.code.toLatin1() + ".png", QUrl::StrictMode);
        const HttpResponse response = http_get(
            nam, {url, {{"User-Agent", "Mozilla/5.0"}}, args.timeout_ms, FLAG_BODY_CAP}, cancelled);
        QString error = response.error;
        if (response.ok) {
            // Written under a temporary name and renamed when complete: an interrupted
            // download leaves no file behind.
            const std::string failure = write_outside_file(
                QFile::encodeName(args.cache_path).toStdString(),
                std::string_view(response.body.constData(), size_t(response.body.size())));
            if (!failure.empty())
                error = QStringLiteral("cannot write %1: %2")
                            .arg(args.cache_path, QString::fromStdString(failure));
        }
        // Download and write failures both end here, leaving the image null.
        if (!error.isEmpty()) {
            outcome.error = error;
            if (cancelled && cancelled->load())
                return outcome; // the window is closing: not a failure worth a line
            const QByteArray line = "Failed to download flag: " + error.toUtf8() + '\n';
            std::fputs(line.constData(), stdout);
            std::fflush(stdout);
            return outcome;
        }
    }
    // The cached file, read as every outside file is: a pipe or a device there gives no flag.
    const FileRead file =
        read_outside_file(QFile::encodeName(args.cache_path).toStdString(), MAX_FLAG_FILE_BYTES);
    // fromRawData() does not copy, so file must outlive the decoding. Bytes that are no image
    // leave the image null with an empty error.
    if (file.ok)
        outcome.image.loadFromData(
            QByteArray::fromRawData(file.bytes.data.get(), qsizetype(file.bytes.size)));
    return outcome;
}

} // namespace soffiora
