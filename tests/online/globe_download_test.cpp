// The download of a missing world outlines file, against a fake server on 127.0.0.1: a complete
// body lands under its name, every failure leaves nothing behind.
#include "globe/world_data.h"

#include "common/test_support.h"
#include "online/globe_fake_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace soffiora {
namespace {

using testing::GlobeFakeServer;

QByteArray fixture_bytes() {
    QFile f(testing::fixture(QStringLiteral("globe/two_countries.json")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a blocking call on a thread of its own, as the loader does, while this thread serves.
template <typename Fn> auto on_worker(Fn fn) {
    decltype(fn()) result{};
    std::unique_ptr<QThread> worker(QThread::create([&] { result = fn(); }));
    worker->start();
    EXPECT_TRUE(testing::wait_until([&] { return worker->isFinished(); }, 10000));
    worker->wait();
    return result;
}

bool download_on_worker(const QString& url, const QString& path, int timeout_ms,
                        qint64 max_bytes = WORLD_FILE_MAX_BYTES) {
    return on_worker([=] { return download_world_file(url, path, timeout_ms, max_bytes); });
}

TEST(GlobeDownload, CompleteBodyOnlyOrNothing) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    const QByteArray body = fixture_bytes();
    ASSERT_FALSE(body.isEmpty());
    struct Case {
        const char* what;
        GlobeFakeServer::Reply reply;
        int timeout_ms;
        qint64 max_bytes;
        bool stored;
    };
    const Case cases[] = {
        {"complete answer", {200, body}, 5000, WORLD_FILE_MAX_BYTES, true},
        {"broken off half-way",
         {200, body, GlobeFakeServer::Mode::truncate},
         5000,
         WORLD_FILE_MAX_BYTES,
         false},
        {"error status", {500, body}, 5000, WORLD_FILE_MAX_BYTES, false},
        {"not found", {404, "not found"}, 5000, WORLD_FILE_MAX_BYTES, false},
        {"a page that is not JSON",
         {200, "<html>Portale di accesso</html>"},
         5000,
         WORLD_FILE_MAX_BYTES,
         false},
        {"no answer within the time-out",
         {200, body, GlobeFakeServer::Mode::hang},
         300,
         WORLD_FILE_MAX_BYTES,
         false},
        {"far larger than allowed", {200, body}, 5000, 100, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QByteArray path = "/world" + QByteArray::number(++n) + ".json";
        server.set_reply(path, c.reply);
        const QString target = dir.filePath(WORLD_DATA_FILE);
        const bool ok = download_on_worker(server.base_url() + QString::fromLatin1(path), target,
                                           c.timeout_ms, c.max_bytes);
        EXPECT_EQ(ok, c.stored) << c.what;
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (c.stored) {
            EXPECT_EQ(left, QStringList{WORLD_DATA_FILE}) << c.what; // no temporary left over
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), body) << c.what;
        } else {
            EXPECT_TRUE(left.isEmpty()) << c.what << ": " << left.join(' ').toStdString();
        }
    }
}

TEST(GlobeDownload, RefusedConnectionLeavesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Port 1 on this machine: nothing listens there, the connection is refused at once.
    EXPECT_FALSE(download_on_worker(QStringLiteral("http://127.0.0.1:1/x.json"),
                                    dir.filePath(WORLD_DATA_FILE), 5000));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden));
}

TEST(GlobeDownload, QuittingTheThreadEndsTheWaitWithoutAFile) {
    // The window closing quits the loader thread while it waits for a server that never answers.
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    // What arrives before the stall is a complete JSON object by itself: only the unfinished
    // transfer tells it apart from a whole answer.
    server.set_reply("/slow.json", {200, R"({"features":[]})" + QByteArray(100, ' '),
                                    GlobeFakeServer::Mode::stall});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::atomic<int> result{-1};
    const QString url = server.base_url() + QStringLiteral("/slow.json");
    const QString target = dir.filePath(WORLD_DATA_FILE);
    std::unique_ptr<QThread> thread(QThread::create(
        [&] { result = download_world_file(url, target, WORLD_DOWNLOAD_TIMEOUT_MS) ? 1 : 0; }));
    thread->start();
    ASSERT_TRUE(testing::wait_until([&] { return !server.requests().isEmpty(); }));
    testing::wait_until([] { return false; }, 200); // the first half is on its way
    QElapsedTimer clock;
    clock.start();
    thread->requestInterruption();
    thread->quit();
    ASSERT_TRUE(thread->wait(5000));
    EXPECT_LT(clock.elapsed(), 2000); // far sooner than the 15 s time-out
    EXPECT_EQ(result.load(), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden));
}

TEST(GlobeDownload, LoaderDownloadsOnceThenReadsTheStoredFile) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    server.set_reply("/ne.geojson", {200, fixture_bytes()});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString url = server.base_url() + QStringLiteral("/ne.geojson");
    for (int run = 0; run < 2; ++run) {
        const WorldData data = on_worker([&] { return load_world_data(dir.path(), url, true); });
        ASSERT_EQ(data.countries.size(), 3u) << run;
        EXPECT_EQ(data.countries[1].name, QStringLiteral("Italia"));
    }
    EXPECT_EQ(server.requests().size(), 1); // the second run found the file
}

TEST(GlobeDownload, FailedLoaderRunLeavesEmptyTablesAndTriesAgainNextTime) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    server.set_reply("/ne.geojson", {200, fixture_bytes(), GlobeFakeServer::Mode::truncate});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString url = server.base_url() + QStringLiteral("/ne.geojson");
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(
            on_worker([&] { return load_world_data(dir.path(), url, true); }).polygons.empty());
        EXPECT_FALSE(QFile::exists(dir.filePath(WORLD_DATA_FILE)));
    }
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace
} // namespace soffiora
