// The connectivity probe and the indicator's cycle against a raw HTTP server on 127.0.0.1: it
// sends canned bytes per path and then keeps the connection open, so a probe that waited for
// the body, or for the connection to close, would never answer in time.
#include "app/services.h"
#include "app/wind_production_tool.h"
#include "charts/enlarged_view.h"
#include "common/test_support.h"
#include "globe/globe.h"
#include "maparea/map_area.h"
#include "maps/flat_map.h"
#include "maps/wind_animation.h"
#include "online/connectivity.h"
#include "online/endpoints.h"
#include "online/online_services.h"
#include "ui/app_test_support.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace soffiora::testing {
namespace {

class RawServer : public QObject {
public:
    RawServer() {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                sockets_.append(socket);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }
    bool start() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    // Bytes sent for a request of path; a path without an answer never gets one.
    void answer(const QByteArray& path, const QByteArray& bytes) { answers_[path] = bytes; }
    QList<QByteArray> requests; // request lines, in the order received

private:
    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray line = buffer.left(buffer.indexOf("\r\n"));
        buffer.remove(0, end + 4);
        requests.append(line);
        const QByteArray path = line.split(' ').value(1);
        if (answers_.contains(path))
            socket->write(answers_.value(path));
    }
    QTcpServer server_;
    QList<QTcpSocket*> sockets_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    QMap<QByteArray, QByteArray> answers_;
};

QByteArray head(const char* status_line) {
    // A long body is announced but never sent: only a probe that stops at the status answers.
    return QByteArray("HTTP/1.1 ") + status_line +
           "\r\nContent-Type: text/html\r\nContent-Length: 10000000\r\n\r\n<html>";
}

class ServicesProbe : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.answer("/ok", head("200 OK"));
        server.answer("/missing", head("404 Not Found"));
        server.answer("/broken", head("500 Internal Server Error"));
        // A redirect comes whole, as real servers send it; the probe follows it to /ok.
        server.answer("/moved", "HTTP/1.1 301 Moved Permanently\r\nLocation: /ok\r\n"
                                "Content-Length: 0\r\n\r\n");
        server.answer("/garbage", "this is not HTTP\r\n\r\n");
    }
    // The answer of one probe, and how long it took.
    std::optional<bool> probe(const QString& url, int timeout_ms, qint64* elapsed = nullptr) {
        auto answers = std::make_shared<std::vector<bool>>();
        QElapsedTimer clock;
        clock.start();
        workers.run(
            [url, timeout_ms](const std::atomic<bool>& cancelled) {
                return soffiora::ping(QUrl(url), timeout_ms, &cancelled);
            },
            &context, [answers](bool online) { answers->push_back(online); });
        wait_until([&] { return !answers->empty(); }, timeout_ms + 3000);
        if (elapsed)
            *elapsed = clock.elapsed();
        if (answers->empty())
            return std::nullopt;
        EXPECT_EQ(answers->size(), 1u);
        return answers->front();
    }
    RawServer server;
    OnlineWorkers workers;
    QObject context;
};

TEST_F(ServicesProbe, SuccessStatusIsOnlineAnythingElseOffline) {
    const struct {
        const char* path;
        bool online;
    } cases[] = {
        {"/ok", true},      {"/moved", true},    {"/missing", false},
        {"/broken", false}, {"/garbage", false},
    };
    for (const auto& c : cases) {
        qint64 elapsed = 0;
        // A generous time-out: each answer must come from the status, well before it.
        EXPECT_EQ(probe(server.url(c.path), 4000, &elapsed), c.online) << c.path;
        EXPECT_LT(elapsed, 3000) << c.path;
    }
    EXPECT_TRUE(server.requests.contains("GET /moved HTTP/1.1"));
    EXPECT_TRUE(server.requests.contains("GET /ok HTTP/1.1"));
}

TEST_F(ServicesProbe, SilentServerRefusedPortAndBadAddressAreOffline) {
    qint64 elapsed = 0;
    EXPECT_EQ(probe(server.url("/silent"), 300, &elapsed), false);
    EXPECT_GE(elapsed, 250);
    EXPECT_TRUE(server.requests.contains("GET /silent HTTP/1.1"));

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(probe(QStringLiteral("http://127.0.0.1:%1/").arg(port), 2000), false);
    EXPECT_EQ(probe(QStringLiteral("not a url"), 2000), false);
}

TEST_F(ServicesProbe, NoAnswerOnceTheContextIsGone) {
    bool called = false;
    {
        QObject short_lived;
        workers.run(
            [url = QUrl(server.url("/ok"))](const std::atomic<bool>& cancelled) {
                return soffiora::ping(url, 300, &cancelled);
            },
            &short_lived, [&](bool) { called = true; });
    }
    wait_until([] { return false; }, 600);
    EXPECT_FALSE(called);
}

class ServicesIndicator : public AppWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.answer("/ok", head("200 OK"));
        server.answer("/missing", head("404 Not Found"));
        start_with_table();
        // The start-up cycle asked the closed port; wait for its answer.
        ASSERT_TRUE(wait_until([this] { return !window->connectivity_probe_running(); }));
        server.requests.clear();
    }
    // Points the window's probe at path of the server; the cycle's next probe goes there.
    void probe_at(const char* path, int timeout_ms = CONNECTIVITY_TIMEOUT_MS) {
        Endpoints endpoints = window->online().endpoints();
        endpoints.connectivity_probe_url = server.url(path);
        endpoints.connectivity_timeout_ms = timeout_ms;
        window->online().set_endpoints(endpoints);
    }
    QString label_text() const { return window->input_panel().conn_status_label()->text(); }
    QString label_style() const { return window->input_panel().conn_status_label()->styleSheet(); }
    RawServer server;
};

TEST_F(ServicesIndicator, FollowsTheProbeAndSchedulesTheNextCycle) {
    EXPECT_EQ(label_text(), QStringLiteral("● Offline"));
    EXPECT_TRUE(window->connectivity_cycle() && window->connectivity_cycle()->isActive());
    EXPECT_EQ(window->connectivity_cycle()->interval(), 8000);
    EXPECT_TRUE(window->connectivity_cycle()->isSingleShot());

    const struct {
        const char* path;
        const char* text;
        const char* color;
    } cases[] = {
        {"/ok", "● Online", "#2ebd5e"},
        {"/missing", "● Offline", "#ff3b30"},
        {"/ok", "● Online", "#2ebd5e"},
    };
    for (const auto& c : cases) {
        probe_at(c.path);
        window->online().check_internet_loop(); // the timer's handler
        EXPECT_TRUE(window->connectivity_probe_running());
        EXPECT_FALSE(window->connectivity_cycle()->isActive());
        ASSERT_TRUE(wait_until([this] { return !window->connectivity_probe_running(); }));
        EXPECT_EQ(label_text(), QString::fromUtf8(c.text)) << c.path;
        EXPECT_TRUE(label_style().contains(QString::fromUtf8(c.color))) << c.path;
        EXPECT_TRUE(window->connectivity_cycle()->isActive()) << c.path;
        EXPECT_GT(window->connectivity_cycle()->remainingTime(), 7000) << c.path;
    }
    EXPECT_EQ(server.requests.size(), 3);
}

TEST_F(ServicesIndicator, SilentServerGoesOfflineWithoutOverlappingCycles) {
    probe_at("/ok");
    window->online().check_internet_loop();
    ASSERT_TRUE(wait_until([this] { return label_text() == QStringLiteral("● Online"); }));
    server.requests.clear();

    probe_at("/silent", 400);
    window->online().check_internet_loop();
    // Further cycles while one probe is out start nothing new.
    window->online().check_internet_loop();
    window->online().check_internet_loop();
    EXPECT_TRUE(wait_until([this] { return server.requests.size() >= 1; }));
    EXPECT_EQ(label_text(), QStringLiteral("● Online"));
    // The window keeps working while the probe waits.
    window->input_panel().set_quantity(QStringLiteral("2"));
    window->calculate();
    EXPECT_FALSE(window->input_panel().result_text().isEmpty());

    ASSERT_TRUE(wait_until([this] { return !window->connectivity_probe_running(); }, 3000));
    EXPECT_EQ(label_text(), QStringLiteral("● Offline"));
    EXPECT_TRUE(label_style().contains(QStringLiteral("#ff3b30")));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(window->connectivity_cycle()->isActive());
}

} // namespace
} // namespace soffiora::testing
