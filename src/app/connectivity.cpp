// The online/offline indicator and its probe. The probe is an asynchronous request handled by
// the network stack's own thread; the GUI thread only starts it and takes its one answer.
#include "app/services.h"
#include "app/wind_production_tool.h"
#include "online/endpoints.h"
#include "online/http_client.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace soffiora {

int CONNECTIVITY_TIMEOUT_MS = 2000;

ConnectionLook connection_look(bool is_online) {
    if (is_online)
        return {QStringLiteral("● Online"), QStringLiteral("#2ebd5e")};
    return {QStringLiteral("● Offline"), QStringLiteral("#ff3b30")};
}

void probe_url(QNetworkAccessManager* manager, const QUrl& url, int timeout_ms, QObject* context,
               std::function<void(bool)> done) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The same client the online features present, so "online" means they can work too.
    request.setHeader(QNetworkRequest::UserAgentHeader, BROWSER_USER_AGENT);
    QNetworkReply* reply = manager->get(request);

    auto answered = std::make_shared<bool>(false);
    QPointer<QObject> guard(context);
    auto answer = [reply, answered, guard, done = std::move(done)](bool online) {
        if (*answered)
            return;
        *answered = true;
        // The status is all we wanted: stop the transfer before any of the body is read.
        reply->abort();
        reply->deleteLater();
        if (guard)
            done(online);
    };
    auto status_of = [reply]() -> int {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() ? status.toInt() : 0;
    };

    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [answer, status_of] {
        const int status = status_of();
        if (status == 0 || (status >= 300 && status < 400))
            return; // no status yet, or a redirect on its way to the real answer
        answer(status >= 200 && status < 300);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [answer, status_of, reply] {
        const int status = status_of();
        answer(reply->error() == QNetworkReply::NoError && status >= 200 && status < 300);
    });
    QTimer::singleShot(timeout_ms, reply, [answer] { answer(false); });
}

void WindProductionTool::ping(std::function<void(bool)> done) {
    if (!connectivity_network)
        connectivity_network = new QNetworkAccessManager(this);
    probe_url(connectivity_network, QUrl(CONNECTIVITY_PROBE_URL), CONNECTIVITY_TIMEOUT_MS, this,
              std::move(done));
}

void WindProductionTool::check_internet_loop() {
    if (connectivity_timer)
        connectivity_timer->stop();
    // One probe at a time: the pending one's answer schedules the next cycle.
    if (connectivity_probe_pending)
        return;
    connectivity_probe_pending = true;
    ping([this](bool online) {
        connectivity_probe_pending = false;
        _update_connection_status(online);
        if (!connectivity_timer) {
            connectivity_timer = new QTimer(this);
            connectivity_timer->setSingleShot(true);
            connect(connectivity_timer, &QTimer::timeout, this, [this] { check_internet_loop(); });
        }
        connectivity_timer->start(CONNECTIVITY_PERIOD_MS);
    });
}

void WindProductionTool::_update_connection_status(bool is_online) {
    if (!w.conn_status_label)
        return;
    const ConnectionLook look = connection_look(is_online);
    w.conn_status_label->setText(look.text);
    w.conn_status_label->setStyleSheet(QStringLiteral("color: %1;").arg(look.color));
}

} // namespace soffiora
