// The online/offline indicator and its probe. The probe runs on a worker thread; the GUI thread
// only starts it and takes its one answer.
#include "app/bind.h"
#include "app/services.h"
#include "app/wind_production_tool.h"
#include "online/endpoints.h"
#include "online/http_client.h"

#include <QLabel>
#include <QNetworkAccessManager>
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

bool probe(const QUrl& url, int timeout_ms, const std::atomic<bool>* cancelled) {
    QNetworkAccessManager nam;
    HttpRequest request;
    request.url = url;
    // The same client the online features present, so "online" means they can work too.
    request.headers = {{QByteArrayLiteral("User-Agent"), BROWSER_USER_AGENT}};
    request.timeout_ms = timeout_ms;
    request.deadline_ms = timeout_ms;
    request.status_only = true;
    request.follow_redirects = true;
    return http_get(nam, request, cancelled).ok;
}

void probe_url(OnlineWorkers& workers, const QUrl& url, int timeout_ms, QObject* context,
               std::function<void(bool)> done) {
    QPointer<QObject> guard(context);
    if (offline_only()) { // no probe at all: offline, answered as a probe would be, later
        workers.post([guard, done = std::move(done)] {
            if (guard)
                done(false);
        });
        return;
    }
    workers.start([&workers, url, timeout_ms, guard,
                   done = std::move(done)](const std::atomic<bool>& cancelled) {
        const bool online = probe(url, timeout_ms, &cancelled);
        if (cancelled.load())
            return;
        // The guard is read on the thread that started the probe, where the context lives.
        workers.post([guard, done, online] {
            if (guard)
                done(online);
        });
    });
}

void WindProductionTool::ping(std::function<void(bool)> done) {
    if (!connectivity_workers)
        connectivity_workers = std::make_unique<OnlineWorkers>();
    probe_url(*connectivity_workers, QUrl(CONNECTIVITY_PROBE_URL), CONNECTIVITY_TIMEOUT_MS, this,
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
    set_label_text(w.conn_status_label, look.text);
    w.conn_status_label->setStyleSheet(QStringLiteral("color: %1;").arg(look.color));
}

} // namespace soffiora
