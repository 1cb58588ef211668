#pragma once
// The HTTP GET every online feature uses, and the bounded set of worker threads that run them.
//
// All network work has one shape: a task runs on one of a few worker threads (OnlineWorkers,
// owned by OnlineServices) with the arguments it was started with, waits there in http_get(),
// and hands its result back as one queued step on the GUI thread. http_get() waits on a local event
// loop, so it never runs on the GUI thread. Every answer is read up to a cap and must be whole
// within a deadline; an error status, a time-out, a cut connection or a body over the cap is a
// failure with a one-line description for the debug log and one in Italian for the user.

#include "online/endpoints.h"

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
    int deadline_ms = REQUEST_DEADLINE_MS; // the whole answer must be in by then
    bool status_only = false; // stop as soon as the final status is known; read no body
    bool follow_redirects = false;
};

struct HttpResponse {
    bool ok = false;
    int status = 0; // 0 when no status line arrived
    QByteArray body;
    QString error;   // one line for the debug log; empty when ok
    QString message; // the same failure in Italian, for the user; empty when ok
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

// How many requests and start-up steps run at once: a few, whatever the user does. A task
// superseded before its turn ends without running; one superseded while it runs closes its
// connection within the 50 ms http_get() polls its flag.
inline constexpr int ONLINE_WORKER_THREADS = 4;

// Cancels one task: it may be set from the GUI thread at any time, the task reads it.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// The worker threads of the program: every online request and the start-up loader run here, on
// at most ONLINE_WORKER_THREADS threads; more tasks wait for their turn. A worker reads only what
// it was started with and hands its result back in one way only: run() queues done(result) on the
// thread that made the set, where it runs unless context has gone or the task was cancelled by
// then. Destroying the set (with the window) cancels every task, drops those still waiting and
// waits for the running ones, which end within ~50 ms; what they queued and has not run yet goes
// with them.
class OnlineWorkers {
public:
    using Body = std::function<void(const std::atomic<bool>& cancelled)>;

    explicit OnlineWorkers(int threads = ONLINE_WORKER_THREADS);
    ~OnlineWorkers();
    OnlineWorkers(const OnlineWorkers&) = delete;
    OnlineWorkers& operator=(const OnlineWorkers&) = delete;

    // work(cancelled) on a worker, then done(result) on this set's thread, checked against
    // context. A task cancelled (through the returned flag, or by the set going) before it ends
    // hands nothing back; one cancelled before its turn does not run at all.
    template <typename Work, typename Done>
    CancelFlag run(Work work, QObject* context, Done done) {
        QPointer<QObject> guard(context);
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        start(cancel, [this, guard, cancel, work = std::move(work),
                       done = std::move(done)](const std::atomic<bool>& cancelled) mutable {
            auto result = work(cancelled);
            if (cancelled.load())
                return;
            // The guard and the flag are read on the thread that started the task, where the
            // context lives and where the flag is set.
            post([guard, cancel, done = std::move(done), result = std::move(result)]() mutable {
                if (guard && !cancel->load())
                    done(std::move(result));
            });
        });
        return cancel;
    }
    // Tasks started whose worker has not ended yet, waiting ones included.
    int running() const;
    // The most threads the set ever runs.
    int thread_limit() const;

private:
    void start(const CancelFlag& cancel, Body body);
    // Runs step on the thread that made this set, later; safe from any worker of the set, which
    // all end before the set goes.
    void post(std::function<void()> step) const;

    struct State;
    std::shared_ptr<State> state_;
    QObject* receiver_; // lives on the thread that made the set
};

} // namespace soffiora
