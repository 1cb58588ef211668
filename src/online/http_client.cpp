#include "online/http_client.h"

#include "online/endpoints.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace soffiora {

std::vector<std::pair<QByteArray, QByteArray>> weather_site_headers(const QString& base_url) {
    return {{"User-Agent", BROWSER_USER_AGENT}, {"Referer", base_url.toUtf8() + '/'}};
}

HttpResponse http_get(QNetworkAccessManager& nam, const HttpRequest& request,
                      const std::atomic<bool>* cancelled) {
    HttpResponse result;
    if (offline_only()) {
        result.error = OFFLINE_ERROR;
        return result;
    }
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        request.url.host().isEmpty()) {
        result.error = QStringLiteral("not a web address: %1").arg(request.url.toString());
        return result;
    }

    QNetworkRequest net_request(request.url);
    for (const auto& [name, value] : request.headers)
        net_request.setRawHeader(name, value);
    net_request.setTransferTimeout(request.timeout_ms);

    std::unique_ptr<QNetworkReply> reply(nam.get(net_request));
    QEventLoop loop;
    bool too_large = false;
    bool stopped = false;
    QByteArray body;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > request.body_cap && !too_large) {
            too_large = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancelled && cancelled->load() && !stopped) {
            stopped = true;
            reply->abort();
        }
    });
    if (cancelled)
        poll.start();
    if (!reply->isFinished())
        loop.exec();
    poll.stop();
    if (!too_large && !stopped && reply->isOpen())
        body += reply->readAll();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (too_large || body.size() > request.body_cap) {
        result.error = QStringLiteral("answer larger than %1 bytes from %2")
                           .arg(request.body_cap)
                           .arg(request.url.toString());
    } else if (stopped) {
        result.error = QStringLiteral("request cancelled");
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Qt ends a request that exceeds its transfer time-out this way.
        result.error = QStringLiteral("no answer within %1 s from %2")
                           .arg(request.timeout_ms / 1000.0)
                           .arg(request.url.toString());
    } else if (result.status >= 400) {
        result.error =
            QStringLiteral("HTTP status %1 from %2").arg(result.status).arg(request.url.toString());
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString().simplified();
    } else {
        result.ok = true;
        result.body = std::move(body);
    }
    return result;
}

std::optional<QString> decode_utf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

OnlineWorkers::OnlineWorkers() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {}

OnlineWorkers::~OnlineWorkers() {
    cancelled_->store(true);
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void OnlineWorkers::start(Body body) {
    // Forget the threads that have ended since the last start.
    std::erase_if(threads_, [](QThread* thread) {
        if (!thread->isFinished())
            return false;
        thread->wait();
        delete thread;
        return true;
    });
    auto flag = cancelled_;
    QThread* thread = QThread::create([body = std::move(body), flag] { body(*flag); });
    threads_.push_back(thread);
    thread->start();
}

int OnlineWorkers::running() const {
    return static_cast<int>(std::count_if(threads_.begin(), threads_.end(),
                                          [](QThread* t) { return !t->isFinished(); }));
}

} // namespace soffiora
