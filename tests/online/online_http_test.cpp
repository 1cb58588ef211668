// The HTTP helper against the fake server: headers sent, and every way an answer can fail.
#include "online/fake_server.h"
#include "online/http_client.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace soffiora;
using soffiora::testing::FakeServer;

namespace {

// Each test has its own server and its own access manager, so no connection or cookie is carried
// over from one to the next.
class HttpGet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    QUrl url(const char* path) const { return QUrl(server.base_url() + QLatin1String(path)); }
    FakeServer server;
    QNetworkAccessManager nam;
};

TEST_F(HttpGet, SendsTheHeadersAndReturnsTheWholeBody) {
    const QByteArray body(300 * 1024, 'x'); // more than one read
    server.route("/page", {200, "text/html", body, FakeServer::Behaviour::answer});
    // The fields go by position: address, headers, time-out in milliseconds and the largest body
    // accepted.
    const HttpResponse r =
        http_get(nam, {url("/page"), weather_site_headers(QStringLiteral("https://w.example")),
                       2000, PAGE_BODY_CAP});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, body);
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().constFirst();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.header("User-Agent"), BROWSER_USER_AGENT);
    // The address was passed without a slash at its end; weather_site_headers() adds it.
    EXPECT_EQ(request.header("Referer"), "https://w.example/");
}

// A failure carries two texts, error in English and message in Italian, and a case checks a part
// of each. The climate test has a struct of the same name; the unnamed namespaces keep the two
// apart.
struct FailureCase {
    const char* name;
    FakeServer::Response response;
    int timeout_ms;
    qint64 cap;
    const char* error_part;
    const char* message_part; // of the Italian line the user reads
};

class HttpFailure : public HttpGet, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailure, IsReportedInOneLine) {
    server.route("/x", GetParam().response);
    const HttpResponse r = http_get(nam, {url("/x"), {}, GetParam().timeout_ms, GetParam().cap});
    EXPECT_FALSE(r.ok);
    // The body must be empty even where bytes had arrived, as in over_cap and cut_short, so a
    // caller cannot take part of an answer for the whole.
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_TRUE(r.error.contains(QLatin1String(GetParam().error_part))) << r.error.toStdString();
    EXPECT_FALSE(r.error.contains(QLatin1Char('\n')));
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(GetParam().message_part)))
        << r.message.toStdString();
    EXPECT_FALSE(r.message.isEmpty());
}

// Long enough to pass the 1000 byte cap of over_cap, while cut_short uses the same bytes under the
// page cap and so fails for its missing end.
const QByteArray kBody(4000, 'b');

// The two texts write numbers differently: 300 ms is "0.3 s" in error and "0,3 secondi" in
// message, and the cap is 1000 in one and 1.000 in the other.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpFailure,
    ::testing::Values(FailureCase{"server_error",
                                  {500, "text/plain", "oops", FakeServer::Behaviour::answer},
                                  2000,
                                  PAGE_BODY_CAP,
                                  "HTTP status 500",
                                  "127.0.0.1 ha risposto con un errore (stato HTTP 500)"},
                      FailureCase{"not_found",
                                  {404, "text/plain", "", FakeServer::Behaviour::answer},
                                  2000,
                                  PAGE_BODY_CAP,
                                  "HTTP status 404",
                                  "(stato HTTP 404)"},
                      FailureCase{"time_out",
                                  {200, "text/plain", "", FakeServer::Behaviour::hang},
                                  300,
                                  PAGE_BODY_CAP,
                                  "no answer within 0.3 s",
                                  "nessuna risposta da 127.0.0.1 entro 0,3 secondi"},
                      FailureCase{"over_cap",
                                  {200, "text/plain", kBody, FakeServer::Behaviour::answer},
                                  2000,
                                  1000,
                                  "larger than 1000 bytes",
                                  "supera la dimensione massima accettata (1.000 byte)"},
                      FailureCase{"cut_short",
                                  {200, "text/plain", kBody, FakeServer::Behaviour::truncate},
                                  2000,
                                  PAGE_BODY_CAP,
                                  "",
                                  "127.0.0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpGet, ARefusedConnectionOrAnotherSchemeFails) {
    QTcpServer probe;
    // Port 0 lets the system choose a free port. Once the probe is closed nothing listens there,
    // so the connection is refused at once instead of timing out.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 closed_port = probe.serverPort();
    probe.close();
    const HttpResponse refused = http_get(
        nam,
        {QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closed_port)), {}, 2000, PAGE_BODY_CAP});
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(refused.message, QStringLiteral("il server 127.0.0.1 ha rifiutato la connessione"));

    // QNetworkAccessManager can read file addresses by itself, so http_get has to turn the scheme
    // down; otherwise the contents of a local file could come back as an answer.
    const HttpResponse file =
        http_get(nam, {QUrl(QStringLiteral("file:///etc/hostname")), {}, 2000, PAGE_BODY_CAP});
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.body.isEmpty());
}

TEST_F(HttpGet, CancellingEndsAHangingRequestAtOnce) {
    server.route("/slow", {200, "text/plain", "", FakeServer::Behaviour::hang});
    std::atomic<bool> cancelled{false};
    // The timer fires when events are processed, and this thread is inside http_get by then. The
    // test therefore relies on http_get running an event loop while it waits and looking at the
    // flag meanwhile.
    QTimer::singleShot(100, &nam, [&] { cancelled = true; });
    QElapsedTimer clock;
    clock.start();
    // With a time-out of 30 s, an end within 5 s can only come from the flag.
    const HttpResponse r = http_get(nam, {url("/slow"), {}, 30000, PAGE_BODY_CAP}, &cancelled);
    EXPECT_FALSE(r.ok);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(HttpGet, AnAnswerThatTricklesEndsAtItsDeadline) {
    // A byte every 100 ms: never silent for the 2 s time-out, never whole by the deadline.
    server.route("/drip", {200, "text/plain", QByteArray(500, 'd'), FakeServer::Behaviour::trickle,
                           0, 100});
    HttpRequest request{url("/drip"), {}, 2000, PAGE_BODY_CAP};
    // The 500 bytes would need 50 s at this pace. The deadline counts the whole answer, while the
    // 2000 ms before it count silence and start afresh with a new byte.
    request.deadline_ms = 600;
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = http_get(nam, request);
    // Below the 2000 ms of the silence time-out, so that one cannot have ended the request.
    EXPECT_LT(clock.elapsed(), 1800);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("no whole answer within 0.6 s from %1").arg(url("/drip").toString()));
    EXPECT_EQ(r.message,
              QStringLiteral("la risposta di 127.0.0.1 non è arrivata completa entro 0,6 secondi"));
}

TEST(Utf8, InvalidBytesAreRefused) {
    EXPECT_EQ(decode_utf8("città"), QStringLiteral("città"));
    // The lone e0 opens a sequence of three bytes and the text ends there. The result is empty,
    // not a text with a replacement character.
    EXPECT_FALSE(decode_utf8("citt\xe0"));
}

} // namespace
