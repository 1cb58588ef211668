#pragma once
// The HTTP GET every online feature uses, and the set of worker threads that run them.
//
// All network work has one shape: a request runs on a worker thread of its own (OnlineWorkers,
// owned by OnlineServices) with the arguments it was started with, waits there in http_get(),
// and hands its result back as one queued step on the GUI thread. http_get() waits on a local event
// loop, so it never runs on the GUI thread. Every answer is read up to a cap; an error status, a
// time-out, a cut connection or a body over the cap is a failure with a one-line description.

#include <QByteArray>
#include <QObject>
#include <QPointer>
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
    int timeout_ms = 8000; // of silence: the transfer time-out
    qint64 body_cap = PAGE_BODY_CAP;
    int deadline_ms = 0;      // > 0: the whole answer must be in by then, however it trickles
    bool status_only = false; // stop as soon as the final status is known; read no body
    bool follow_redirects = false;
};

struct HttpResponse {
    bool ok = false;
    int status = 0; // 0 when no status line arrived
    QByteArray body;
    QString error; // one line; empty when ok
};

// The two headers the weather website gets with every request.
std::vector<std::pair<QByteArray, QByteArray>> weather_site_headers(const QString& base_url);

// Sends the GET and waits for the whole answer (or, status_only, for its final status: ok for a
// success status, with an empty body). cancelled, when given, is polled: once it
// reads true the request is aborted and the call returns a failure.
HttpResponse http_get(QNetworkAccessManager& nam, const HttpRequest& request,
                      const std::atomic<bool>* cancelled = nullptr);

// The text of a body that must be UTF-8; none when it is not.
std::optional<QString> decode_utf8(const QByteArray& bytes);

// The worker threads of the program: every online request and the start-up loader run here.
// A worker reads only what it was started with and hands its result back in one way only: run()
// queues done(result) on the thread that made the set, where it runs unless context has gone by
// then. Destroying the set (with the window) cancels every running task and waits for the
// threads, which then end within ~50 ms; what they queued and has not run yet goes with them.
class OnlineWorkers {
public:
    using Body = std::function<void(const std::atomic<bool>& cancelled)>;

    OnlineWorkers();
    ~OnlineWorkers();
    OnlineWorkers(const OnlineWorkers&) = delete;
    OnlineWorkers& operator=(const OnlineWorkers&) = delete;

    // work(cancelled) on a worker, then done(result) on this set's thread, checked against
    // context. A task that ends after cancellation hands nothing back.
    template <typename Work, typename Done> void run(Work work, QObject* context, Done done) {
        QPointer<QObject> guard(context);
        start([this, guard, work = std::move(work),
               done = std::move(done)](const std::atomic<bool>& cancelled) mutable {
            auto result = work(cancelled);
            if (cancelled.load())
                return;
            // The guard is read on the thread that started the task, where the context lives.
            post([guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard)
                    done(std::move(result));
            });
        });
    }
    int running() const;

private:
    void start(Body body);
    // Runs step on the thread that made this set, later; safe from any worker of the set, which
    // all end before the set goes.
    void post(std::function<void()> step) const;

    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::vector<QThread*> threads_;
    QObject* receiver_; // lives on the thread that made the set
};

} // namespace soffiora
