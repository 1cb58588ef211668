#pragma once
// A very small HTTP server on 127.0.0.1 for the globe's network tests: one canned answer per
// path, every request recorded, and two ways to misbehave (cut the body half-way, or never
// answer, or send half and then nothing). It serves while the creating thread's event loop runs
// (testing::wait_until).

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace soffiora::testing {

class GlobeFakeServer {
public:
    // truncate: half the announced body, then the connection closes; stall: half the body,
    // then silence with the connection open; hang: no answer at all.
    enum class Mode { answer, truncate, stall, hang };
    struct Reply {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::answer;
    };
    struct Request {
        QByteArray path;                      // without the query
        QByteArray query;                     // after "?"
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    GlobeFakeServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { on_data(socket); });
        });
    }
    bool start() { return server_.listen(QHostAddress::LocalHost); }
    QString base_url() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    void set_reply(const QByteArray& path, const Reply& reply) { replies_[path] = reply; }
    const QList<Request>& requests() const { return requests_; }

private:
    void on_data(QTcpSocket* socket) {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        const QByteArray target = first.value(1);
        const qsizetype mark = target.indexOf('?');
        request.path = mark < 0 ? target : target.left(mark);
        request.query = mark < 0 ? QByteArray() : target.mid(mark + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers[lines[i].left(colon).trimmed().toLower()] =
                    lines[i].mid(colon + 1).trimmed();
        }
        requests_.append(request);

        const Reply reply = replies_.value(request.path, Reply{404, "not found", Mode::answer});
        if (reply.mode == Mode::hang)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n" +
                          "Content-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        if (reply.mode == Mode::truncate || reply.mode == Mode::stall) {
            socket->write(head + reply.body.left(reply.body.size() / 2));
            socket->flush();
            if (reply.mode == Mode::truncate)
                socket->disconnectFromHost();
            return;
        }
        socket->write(head + reply.body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QByteArray, Reply> replies_;
    QList<Request> requests_;
    QMap<QTcpSocket*, QByteArray> pending_;
};

} // namespace soffiora::testing
