#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the network tests: it answers canned bodies (often
// files under tests/fixtures/) by path and query, records every request it receives, and can
// misbehave on purpose: an error status, a body cut short, or no answer at all.
//
// It lives on the thread that creates it (the tests' main thread) and serves while that
// thread's event loop runs, e.g. inside testing::wait_until().

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QTcpServer;
class QTcpSocket;

namespace soffiora::testing {

class FakeServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;                      // as sent, still percent-encoded
        QByteArray query;                     // after "?", as sent; empty when none
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    enum class Behaviour {
        answer,   // status, headers and the whole body
        truncate, // announces the whole body, sends half of it, then closes the connection
        hang,     // reads the request and never answers
        trickle,  // the status and headers at once, then one byte of the body every trickle_ms
    };

    struct Response {
        int status = 200;
        QByteArray content_type = "application/json; charset=utf-8";
        QByteArray body;
        Behaviour behaviour = Behaviour::answer;
        int delay_ms = 0; // answer this much later
        int trickle_ms = 1000;
    };

    explicit FakeServer(QObject* parent = nullptr);
    ~FakeServer() override;

    // Listens on 127.0.0.1 on a free port; false when it cannot.
    bool start();
    quint16 port() const;
    // "http://127.0.0.1:{port}"
    QString base_url() const;
    // "127.0.0.1:{port}"
    QString authority() const;

    // Answers requests for path (any query) with response; a later route for the same path
    // replaces the earlier one.
    void route(const QByteArray& path, const Response& response);
    // Answers requests for exactly this path and query; takes precedence over route(path).
    void route(const QByteArray& path, const QByteArray& query, const Response& response);
    // The body of a fixture file, with every "{{SERVER}}" replaced by authority(), so that
    // canned pages can point at this server.
    QByteArray fixture_body(const QString& relative_path) const;
    // Shorthand: route(path, {status, content_type, fixture_body(relative_path)}).
    void route_fixture(const QByteArray& path, const QString& relative_path,
                       const QByteArray& content_type = "application/json; charset=utf-8",
                       int status = 200);
    // Unknown paths get 404 unless a fallback is set.
    void set_fallback(const Response& response);

    QList<Request> requests() const { return requests_; }
    // The requests for one path, in the order received.
    QList<Request> requests_for(const QByteArray& path) const;
    void clear_requests() { requests_.clear(); }
    // Connections a client holds open now (a closed or aborted one is gone).
    int open_connections() const { return static_cast<int>(pending_.size()); }

private:
    void on_new_connection();
    void on_ready_read(QTcpSocket* socket);
    const Response* find_route(const QByteArray& path, const QByteArray& query) const;
    void answer(QTcpSocket* socket, const Response& response);

    QTcpServer* server_ = nullptr;
    QMap<QByteArray, Response> by_path_;
    QMap<QByteArray, Response> by_path_and_query_; // key: path + "?" + query
    Response fallback_{404, "text/plain", "not found", Behaviour::answer};
    bool has_fallback_ = false;
    QList<Request> requests_;
    QMap<QTcpSocket*, QByteArray> pending_; // bytes received so far, per connection
};

} // namespace soffiora::testing
