#include "online/flags.h"

#include "online/endpoints.h"
#include "online/http_client.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSaveFile>

#include <cstdio>

namespace soffiora {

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

QString flag_cache_path(const QString& working_folder, const QString& code) {
    return QDir(working_folder)
        .filePath(FLAG_CACHE_FOLDER + QLatin1Char('/') + code + QStringLiteral(".png"));
}

FlagOutcome download_flag(const FlagArgs& args, const std::atomic<bool>* cancelled) {
    FlagOutcome outcome;
    if (!QFileInfo::exists(args.cache_path)) {
        QNetworkAccessManager nam;
        const QUrl url = QUrl::fromEncoded(
            args.base_url.toUtf8() + "/w40/" + args.code.toLatin1() + ".png", QUrl::StrictMode);
        const HttpResponse response = http_get(
            nam, {url, {{"User-Agent", "Mozilla/5.0"}}, args.timeout_ms, FLAG_BODY_CAP}, cancelled);
        QString error = response.error;
        if (response.ok) {
            // Written under a temporary name and renamed when complete: an interrupted
            // download leaves no file behind.
            QSaveFile file(args.cache_path);
            if (!file.open(QIODevice::WriteOnly) || file.write(response.body) < 0 || !file.commit())
                error =
                    QStringLiteral("cannot write %1: %2").arg(args.cache_path, file.errorString());
        }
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
    if (QFileInfo::exists(args.cache_path))
        outcome.image = QImage(args.cache_path);
    return outcome;
}

} // namespace soffiora
