#pragma once
// The HTTP GET every online feature uses, and the set of worker threads that run them.
//
// http_get() waits on a local event loop, so it belongs on a worker thread (OnlineWorkers),
// never on the GUI thread. Every answer is read up to a cap; an error status, a time-out, a
// cut connection or a body over the cap is a failure with a one-line description.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QThread;

namespace soffiora {

// Far above any real answer: pages and chart data are a few hundred KiB, a flag about 1 KiB.
inline constexpr qint64 PAGE_BODY_CAP = 4 * 1024 * 1024;
inline constexpr qint64 FLAG_BODY_CAP = 1024 * 1024;

inline const QByteArray BROWSER_USER_AGENT =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/120.0.0.0 Safari/537.36";

struct HttpRequest {
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    int timeout_ms = 8000;
    qint64 body_cap = PAGE_BODY_CAP;
};

struct HttpResponse {
    bool ok = false;
    int status = 0; // 0 when no status line arrived
    QByteArray body;
    QString error; // one line; empty when ok
};

// The two headers the weather website gets with every request.
std::vector<std::pair<QByteArray, QByteArray>> weather_site_headers(const QString& base_url);

// Sends the GET and waits for the whole answer. cancelled, when given, is polled: once it
// reads true the request is aborted and the call returns a failure.
HttpResponse http_get(QNetworkAccessManager& nam, const HttpRequest& request,
                      const std::atomic<bool>* cancelled = nullptr);

// The text of a body that must be UTF-8; none when it is not.
std::optional<QString> decode_utf8(const QByteArray& bytes);

// The threads of the online requests. A worker reads only what it was started with and hands
// its result to the GUI thread as one queued call. Destroying the set (with the window)
// cancels every running request and waits for the threads, which then end within ~50 ms.
class OnlineWorkers {
public:
    using Body = std::function<void(const std::atomic<bool>& cancelled)>;

    OnlineWorkers();
    ~OnlineWorkers();
    OnlineWorkers(const OnlineWorkers&) = delete;
    OnlineWorkers& operator=(const OnlineWorkers&) = delete;

    void start(Body body);
    int running() const;

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::vector<QThread*> threads_;
};

} // namespace soffiora
