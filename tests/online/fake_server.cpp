/*
 * Serves prepared HTTP answers to the network tests from Qt's event loop, without blocking it. A
 * new connection gets a buffer in pending_, which collects bytes until the head is complete; the
 * request is then parsed, recorded, matched to a route and answered at once or after a delay.
 * start() comes before anything that needs the address, since the port is known only then.
 */
#include "online/fake_server.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace soffiora::testing {
namespace {
QByteArray reason_phrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}
} // namespace

FakeServer::FakeServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &FakeServer::on_new_connection);
}

FakeServer::~FakeServer() {
    // Hanging connections are closed here, which the client sees as the server going away.
    const auto sockets = pending_.keys();
    // abort() emits disconnected, whose handler removes the socket from pending_, so the loop runs
    // over a copy of the keys.
    for (QTcpSocket* socket : sockets)
        socket->abort();
}

bool FakeServer::start() {
    return server_->listen(QHostAddress::LocalHost, 0);
}

quint16 FakeServer::port() const {
    return server_->serverPort();
}

QString FakeServer::base_url() const {
    return QStringLiteral("http://") + authority();
}

QString FakeServer::authority() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void FakeServer::route(const QByteArray& path, const Response& response) {
    by_path_.insert(path, response);
}

void FakeServer::route(const QByteArray& path, const QByteArray& query, const Response& response) {
    // A request without a query is looked up as its path plus "?", so a route with an empty query
    // answers it.
    by_path_and_query_.insert(path + '?' + query, response);
}

QByteArray FakeServer::fixture_body(const QString& relative_path) const {
    QFile file(QStringLiteral(SOFFIORA_FIXTURES_DIR "/") + relative_path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative_path));
    QByteArray body = file.readAll();
    // This writes the port into the body, so start() must have succeeded before.
    body.replace("{{SERVER}}", authority().toLatin1());
    return body;
}

void FakeServer::route_fixture(const QByteArray& path, const QString& relative_path,
                               const QByteArray& content_type, int status) {
    route(path, Response{status, content_type, fixture_body(relative_path), Behaviour::answer});
}

void FakeServer::set_fallback(const Response& response) {
    fallback_ = response;
    has_fallback_ = true;
}

QList<FakeServer::Request> FakeServer::requests_for(const QByteArray& path) const {
    QList<Request> found;
    for (const Request& r : requests_)
        if (r.path == path)
            found.append(r);
    return found;
}

void FakeServer::on_new_connection() {
    // One newConnection signal can stand for several waiting connections, so the loop empties the
    // queue.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        pending_.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { on_ready_read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            // The socket is still emitting this signal, so its deletion is left to the event loop.
            socket->deleteLater();
        });
    }
}

void FakeServer::on_ready_read(QTcpSocket* socket) {
    if (!pending_.contains(socket))
        return;
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return; // GET requests carry no body: the head is the whole request

    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    Request request;
    // value() gives an empty array for a missing part, so a malformed request line does not read
    // out of range.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    const qsizetype q = target.indexOf('?');
    request.path = q < 0 ? target : target.left(q);
    request.query = q < 0 ? QByteArray() : target.mid(q + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(),
                                   line.mid(colon + 1).trimmed());
    }
    requests_.append(request);

    const Response* found = find_route(request.path, request.query);
    // This is a copy, because a test may replace the route while the delay runs.
    const Response response = found ? *found : fallback_;
    if (response.delay_ms > 0) {
        // The client may leave during the delay; the pointer turns null once the socket is
        // deleted.
        QPointer<QTcpSocket> later(socket);
        QTimer::singleShot(response.delay_ms, this, [this, later, response] {
            if (later)
                answer(later, response);
        });
        return;
    }
    answer(socket, response);
}

const FakeServer::Response* FakeServer::find_route(const QByteArray& path,
                                                   const QByteArray& query) const {
    auto exact = by_path_and_query_.constFind(path + '?' + query);
    if (exact != by_path_and_query_.constEnd())
        return &exact.value();
    auto any = by_path_.constFind(path);
    if (any != by_path_.constEnd())
        return &any.value();
    return has_fallback_ ? &fallback_ : nullptr;
}

void FakeServer::answer(QTcpSocket* socket, const Response& response) {
    // The socket stays in pending_, so open_connections() counts it until the client leaves.
    if (response.behaviour == Behaviour::hang)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      reason_phrase(response.status) + "\r\n";
    head += "Content-Type: " + response.content_type + "\r\n";
    // The full length is announced even when less will be sent, which lets the client notice a cut
    // body.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (response.behaviour == Behaviour::trickle) {
        auto* drip = new QTimer(socket);
        // The counter is shared because a lambda's own copies are const. Each tick sends one byte
        // and one more tick closes: 3 bytes at 1000 ms end after 4 s.
        auto sent = std::make_shared<qsizetype>(0);
        connect(drip, &QTimer::timeout, socket, [socket, drip, sent, body = response.body] {
            if (*sent >= body.size()) {
                drip->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        drip->start(response.trickle_ms);
        return;
    }
    if (response.behaviour == Behaviour::truncate) {
        // Cut the connection once half the body has gone out: not a clean end.
        socket->write(response.body.left(response.body.size() / 2));
        // abort() drops unsent bytes, so the cut waits until the write buffer is empty. Of a
        // 101-byte body, 50 bytes go out.
        auto cut = [socket] {
            if (socket->bytesToWrite() == 0)
                socket->abort();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, cut);
        return;
    }
    socket->write(response.body);
    // This closes the connection only after the buffered bytes have been written.
    socket->disconnectFromHost();
}

} // namespace soffiora::testing
