#include "online/connectivity.h"

#include "online/http_client.h"

#include <QNetworkAccessManager>

namespace soffiora {

bool ping(const QUrl& url, int timeout_ms, const std::atomic<bool>* cancelled) {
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

} // namespace soffiora
