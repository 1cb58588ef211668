/*
 * Runs blocking HTTP GETs on a bounded thread pool and turns each way they can end into one
 * result. http_get() drives a single reply with a local event loop; the cap, the deadline and the
 * cancel flag each stop it by aborting the reply, and flags set beforehand tell these endings
 * apart afterwards. OnlineWorkers queues the tasks, counts them, and passes their results as
 * queued steps to a receiver object on the thread that made the set. Its destructor must cancel,
 * wait and only then delete that receiver.
 */
#include "online/http_client.h"

#include "online/endpoints.h"
#include "session/language.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct HttpClientTexts {
    // Gives the free functions below a tr() without a QObject. The struct's name and the Italian
    // literals are the translation lookup keys, so changing either loses the existing
    // translations.
    Q_DECLARE_TR_FUNCTIONS(HttpClientTexts)
};

// Three significant digits, trailing zeros dropped: 8000 gives "8", 2500 gives "2.5" with the
// decimal sign of the language.
QString seconds_text(int ms) {
    return language_locale(current_language()).toString(ms / 1000.0, 'g', 3);
}

// What the user reads when a request fails: what happened, in the language the program speaks,
// naming the server.
QString failure_words(const HttpRequest& request, QNetworkReply::NetworkError error, int status) {
    // Network errors are matched first and the HTTP status only after them. A caller that wants
    // the status wording therefore passes NoError, as http_get() does for a 404.
    const QString host = request.url.host();
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return HttpClientTexts::tr("il server %1 ha rifiutato la connessione").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        return HttpClientTexts::tr("il server %1 ha chiuso la connessione prima della fine della "
                                   "risposta")
            .arg(host);
    case QNetworkReply::HostNotFoundError:
        return HttpClientTexts::tr("server %1 non trovato: nome sconosciuto o nessuna connessione "
                                   "a Internet")
            .arg(host);
    // Qt reports its transfer time-out as a cancelled operation, so both cases get the same words.
    // The whole-answer deadline has its own message in http_get().
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return HttpClientTexts::tr("nessuna risposta da %1 entro %2 secondi")
            .arg(host, seconds_text(request.timeout_ms));
    case QNetworkReply::SslHandshakeFailedError:
        return HttpClientTexts::tr("connessione sicura (TLS) con %1 non riuscita: certificato non "
                                   "valido o non verificabile")
            .arg(host);
    case QNetworkReply::TooManyRedirectsError:
        return HttpClientTexts::tr("%1 rinvia a un altro indirizzo troppe volte").arg(host);
    case QNetworkReply::InsecureRedirectError:
        return HttpClientTexts::tr(
                   "%1 rinvia a un indirizzo non protetto (da https a http): rinvio "
                   "non seguito")
            .arg(host);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return HttpClientTexts::tr("il proxy di rete non ha permesso di raggiungere %1").arg(host);
    default:
        break;
    }
    if (status >= 400)
        return HttpClientTexts::tr("%1 ha risposto con un errore (stato HTTP %2)")
            .arg(host)
            .arg(status);
    return HttpClientTexts::tr("la connessione con %1 non è riuscita (errore di rete %2)")
        .arg(host)
        .arg(int(error));
}

} // namespace

// The slash is appended unconditionally, so base_url is expected without one at its end.
std::vector<std::pair<QByteArray, QByteArray>> weather_site_headers(const QString& base_url) {
    return {{"User-Agent", BROWSER_USER_AGENT}, {"Referer", base_url.toUtf8() + '/'}};
}

// Failures come back in the result and are not thrown: ok stays false, and error and message are
// both filled. nam must belong to the calling thread, whose events the local loop processes while
// it waits.
HttpResponse http_get(QNetworkAccessManager& nam, const HttpRequest& request,
                      const std::atomic<bool>* cancelled) {
    HttpResponse result;
    if (offline_only()) {
        result.error = OFFLINE_ERROR;
        result.message = HttpClientTexts::tr("rete disattivata dall'opzione --offline");
        return result;
    }
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        request.url.host().isEmpty()) {
        result.error = QStringLiteral("not a web address: %1").arg(request.url.toString());
        result.message =
            HttpClientTexts::tr("indirizzo non valido: %1").arg(request.url.toString());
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
    // Declared after reply and so destroyed before it. The connections below use the loop as their
    // context and go with it, so destroying the reply cannot call a lambda whose locals are gone.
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
            // With follow_redirects on, a 301 followed by a 200 records only the 200. With it off,
            // the 301 itself ends the wait and counts as a failure.
            if (code == 0 || (code >= 300 && code < 400 && request.follow_redirects))
                return; // no status yet, or a redirect on its way to the real answer
            // Stored before abort(), which ends the reply as cancelled: a non-zero final_status is
            // what marks this ending as wanted.
            final_status = code;
            reply->abort(); // the status is all we wanted: no body is read
        });
    } else {
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            body += reply->readAll();
            // A body of exactly body_cap bytes is accepted; one byte more stops the transfer, so
            // an endless answer cannot fill the memory.
            if (body.size() > request.body_cap && !too_large) {
                too_large = true;
                reply->abort();
            }
        });
    }
    // The transfer time-out restarts whenever data moves; this timer does not. With 8 s and 20 s,
    // a server sending a byte every 7 s never trips the first and is cut off by the second.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        past_deadline = true;
        reply->abort();
    });
    // A deadline of zero or less means none.
    if (request.deadline_ms > 0)
        deadline.start(request.deadline_ms);
    // abort() also makes the reply finish, so the cap, the deadline and cancelling leave the loop
    // by this same connection.
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    poll.setInterval(50);
    // Setting an atomic wakes no event loop, so the flag has to be looked at regularly. The tick
    // runs on this thread, where the reply lives and may be aborted.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancelled && cancelled->load() && !stopped) {
            stopped = true;
            reply->abort();
        }
    });
    if (cancelled)
        poll.start();
    // A reply that has already finished will not emit the signal again, and the loop would have
    // nothing to quit it.
    if (!reply->isFinished())
        loop.exec();
    poll.stop();
    deadline.stop();
    // Must come before the error checks below: the reply now carries the cancellation caused by
    // our own abort().
    if (final_status != 0) {
        result.status = final_status;
        result.ok = final_status >= 200 && final_status < 300;
        if (!result.ok) {
            result.error = QStringLiteral("HTTP status %1 from %2")
                               .arg(final_status)
                               .arg(request.url.toString());
            result.message = failure_words(request, QNetworkReply::NoError, final_status);
        }
        return result;
    }
    // Collects bytes that no readyRead has delivered yet. They can push the body over the cap,
    // which is why its size is compared once more below.
    if (!request.status_only && !too_large && !stopped && reply->isOpen())
        body += reply->readAll();

    // Without a status line the attribute is an invalid QVariant, which converts to 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString host = request.url.host();
    // The order matters. Deadline, cap and cancelling all leave OperationCanceledError on the
    // reply, so their own flags are asked first and what remains is the transfer time-out. The
    // status comes before the general error because Qt reports a 404 as a network error too, and
    // the status says more.
    if (past_deadline) {
        result.error = QStringLiteral("no whole answer within %1 s from %2")
                           .arg(request.deadline_ms / 1000.0)
                           .arg(request.url.toString());
        result.message = HttpClientTexts::tr("la risposta di %1 non è arrivata completa entro %2 "
                                             "secondi")
                             .arg(host, seconds_text(request.deadline_ms));
    } else if (too_large || body.size() > request.body_cap) {
        result.error = QStringLiteral("answer larger than %1 bytes from %2")
                           .arg(request.body_cap)
                           .arg(request.url.toString());
        result.message =
            HttpClientTexts::tr("la risposta di %1 supera la dimensione massima "
                                "accettata (%2 byte)")
                .arg(host, language_locale(current_language()).toString(request.body_cap));
    } else if (stopped) {
        result.error = QStringLiteral("request cancelled");
        result.message = HttpClientTexts::tr("richiesta annullata");
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Qt ends a request that exceeds its transfer time-out this way.
        result.error = QStringLiteral("no answer within %1 s from %2")
                           .arg(request.timeout_ms / 1000.0)
                           .arg(request.url.toString());
        result.message = failure_words(request, reply->error(), result.status);
    } else if (result.status >= 400) {
        result.error =
            QStringLiteral("HTTP status %1 from %2").arg(result.status).arg(request.url.toString());
        result.message = failure_words(request, QNetworkReply::NoError, result.status);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString().simplified();
        result.message = failure_words(request, reply->error(), result.status);
    } else {
        result.ok = true;
        // Handed over only on success: a failed response has an empty body, even if part of one
        // arrived.
        result.body = std::move(body);
    }
    return result;
}

std::optional<QString> decode_utf8(const QByteArray& bytes) {
    // Stateless makes a character cut off at the end of the bytes an error instead of keeping it
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a proxy, and the conversion to QString does the work; hasError() means
    // something only after it.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

struct OnlineWorkers::State {
    QThreadPool pool;
    // Raised when a task is queued and lowered when its worker ends, so waiting tasks count as
    // well.
    std::atomic<int> running{0};
    // The flags of the tasks not yet ended (read and pruned on the GUI thread only).
    std::vector<std::weak_ptr<std::atomic<bool>>> flags;
};

// The receiver belongs to the thread running this constructor, which is where every posted step
// will run. Zero or fewer threads become one.
OnlineWorkers::OnlineWorkers(int threads)
    : state_(std::make_shared<State>()), receiver_(new QObject) {
    state_->pool.setMaxThreadCount(std::max(1, threads));
}

// Flags are set first so that running requests stop at their next poll; otherwise the wait could
// last as long as their deadlines. A flag that no longer locks belongs to a task already over.
OnlineWorkers::~OnlineWorkers() {
    for (const auto& weak : state_->flags)
        if (const auto flag = weak.lock())
            flag->store(true);
    state_->pool.clear();
    state_->pool.waitForDone();
    // Every worker has ended: nothing can post to the receiver any more; what it posted and
    // has not run yet goes with it.
    delete receiver_;
}

// Callable from a worker because the step is only queued here. The receiver must still exist,
// which the destructor's order ensures.
void OnlineWorkers::post(std::function<void()> step) const {
    QMetaObject::invokeMethod(receiver_, std::move(step), Qt::QueuedConnection);
}

void OnlineWorkers::start(const CancelFlag& cancel, Body body) {
    // Drops the entries of tasks whose flag nobody holds any more, so the list does not grow with
    // every request.
    std::erase_if(state_->flags, [](const auto& weak) { return weak.expired(); });
    state_->flags.push_back(cancel);
    // A plain pointer is enough: the destructor waits for the pool before the state can go.
    State* state = state_.get();
    state->running.fetch_add(1);
    state->pool.start([state, cancel, body = std::move(body)] {
        // Superseded while it waited for its turn: nothing to do.
        if (!cancel->load())
            body(*cancel);
        // What the task's network objects left for deletion goes now: the thread lives on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The result was posted before this, so running() may still count a task whose done step
        // is already executing.
        state->running.fetch_sub(1);
    });
}

int OnlineWorkers::running() const {
    return state_->running.load();
}

int OnlineWorkers::thread_limit() const {
    return state_->pool.maxThreadCount();
}

} // namespace soffiora
