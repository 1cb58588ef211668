#include "online/http_client.h"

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
    if (request.follow_redirects)
        net_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 QNetworkRequest::NoLessSafeRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(nam.get(net_request));
    QEventLoop loop;
    bool too_large = false;
    bool stopped = false;
    bool past_deadline = false;
    int final_status = 0; // status_only: the status that ended the wait
    QByteArray body;
    if (request.status_only) {
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const int code = status.isValid() ? status.toInt() : 0;
            if (code == 0 || (code >= 300 && code < 400 && request.follow_redirects))
                return; // no status yet, or a redirect on its way to the real answer
            final_status = code;
            reply->abort(); // the status is all we wanted: no body is read
        });
    } else {
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            body += reply->readAll();
            if (body.size() > request.body_cap && !too_large) {
                too_large = true;
                reply->abort();
            }
        });
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        past_deadline = true;
        reply->abort();
    });
    if (request.deadline_ms > 0)
        deadline.start(request.deadline_ms);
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
    deadline.stop();
    if (final_status != 0) {
        result.status = final_status;
        result.ok = final_status >= 200 && final_status < 300;
        if (!result.ok)
            result.error = QStringLiteral("HTTP status %1 from %2")
                               .arg(final_status)
                               .arg(request.url.toString());
        return result;
    }
    if (!request.status_only && !too_large && !stopped && reply->isOpen())
        body += reply->readAll();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (past_deadline) {
        result.error = QStringLiteral("no whole answer within %1 s from %2")
                           .arg(request.deadline_ms / 1000.0)
                           .arg(request.url.toString());
    } else if (too_large || body.size() > request.body_cap) {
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

OnlineWorkers::OnlineWorkers()
    : cancelled_(std::make_shared<std::atomic<bool>>(false)), receiver_(new QObject) {}

OnlineWorkers::~OnlineWorkers() {
    cancelled_->store(true);
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
    // Every worker has ended: nothing can post to the receiver any more; what it posted and
    // has not run yet goes with it.
    delete receiver_;
}

void OnlineWorkers::post(std::function<void()> step) const {
    QMetaObject::invokeMethod(receiver_, std::move(step), Qt::QueuedConnection);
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
