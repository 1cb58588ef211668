// The download of a missing world outlines file, against a fake server on 127.0.0.1: a complete
// body lands under its name, every failure leaves nothing behind.
#include "online/world_data.h"

#include "common/test_support.h"
#include "online/globe_fake_server.h"
#include "online/http_client.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

namespace soffiora {
namespace {

using testing::GlobeFakeServer;

QByteArray fixture_bytes() {
    QFile f(testing::fixture(QStringLiteral("globe/two_countries.json")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture's three rings: enough for these tests, far from a whole world.
constexpr std::size_t FIXTURE_RINGS = 3;

// Runs a blocking call on a worker, as the loader does, while this thread serves.
template <typename Fn> auto on_worker(Fn fn) {
    using Result = decltype(fn());
    std::optional<Result> result;
    {
        OnlineWorkers workers;
        QObject context;
        workers.run([&fn](const std::atomic<bool>&) { return std::make_shared<Result>(fn()); },
                    &context, [&](std::shared_ptr<Result> r) { result = std::move(*r); });
        EXPECT_TRUE(testing::wait_until([&] { return result.has_value(); }, 10000));
    }
    return std::move(result).value_or(Result::failure(QStringLiteral("no answer")));
}

bool download_on_worker(const QString& url, const QString& path, int timeout_ms,
                        qint64 max_bytes = WORLD_FILE_MAX_BYTES) {
    return on_worker([=] {
               return download_world_file(url, path, timeout_ms, max_bytes, nullptr, FIXTURE_RINGS);
           })
        .ok();
}

Outcome<WorldData> load_on_worker(const QString& data_folder, const QString& cache_folder,
                                  const QString& url) {
    return on_worker([=] {
        return load_world_data(data_folder, cache_folder, url, true, nullptr, FIXTURE_RINGS);
    });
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

TEST(GlobeDownload, CancellingEndsTheWaitWithoutAFile) {
    // The window closing cancels the loader's download while it waits for a server that never
    // answers.
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    // What arrives before the stall is a complete JSON object by itself: only the unfinished
    // transfer tells it apart from a whole answer.
    server.set_reply("/slow.json", {200, R"({"features":[]})" + QByteArray(100, ' '),
                                    GlobeFakeServer::Mode::stall});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::atomic<int> result{-1};
    std::atomic<bool> cancelled{false};
    const QString url = server.base_url() + QStringLiteral("/slow.json");
    const QString target = dir.filePath(WORLD_DATA_FILE);
    std::unique_ptr<QThread> thread(QThread::create([&] {
        result = download_world_file(url, target, WORLD_DOWNLOAD_TIMEOUT_MS, WORLD_FILE_MAX_BYTES,
                                     &cancelled, 0)
                     ? 1
                     : 0;
    }));
    thread->start();
    ASSERT_TRUE(testing::wait_until([&] { return !server.requests().isEmpty(); }));
    testing::wait_until([] { return false; }, 200); // the first half is on its way
    QElapsedTimer clock;
    clock.start();
    cancelled = true;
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
        const Outcome<WorldData> loaded = load_on_worker(dir.path(), dir.path(), url);
        ASSERT_TRUE(loaded) << run;
        const WorldData& data = loaded.value();
        ASSERT_EQ(data.countries.size(), 3u) << run;
        EXPECT_EQ(data.countries[1].name, QStringLiteral("Italia"));
    }
    EXPECT_EQ(server.requests().size(), 1); // the second run found the file
}

// An installed program's data folder is read-only: the download goes into the per-user cache
// folder, made when missing, and the data folder is left as it was.
TEST(GlobeDownload, LoaderDownloadsIntoTheCacheFolderNeverTheDataFolder) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    server.set_reply("/ne.geojson", {200, fixture_bytes()});
    QTemporaryDir data_dir, home;
    ASSERT_TRUE(data_dir.isValid() && home.isValid());
    const QString cache = home.filePath(QStringLiteral("cache/orlume/soffiora"));
    const QString url = server.base_url() + QStringLiteral("/ne.geojson");
    EXPECT_EQ(load_on_worker(data_dir.path(), cache, url).value_or({}).countries.size(), 3u);
    EXPECT_TRUE(QFile::exists(QDir(cache).filePath(WORLD_DATA_FILE)));
    EXPECT_TRUE(
        QDir(data_dir.path())
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ(server.requests().size(), 1);
}

// With the shipped file in the data folder nothing is downloaded.
TEST(GlobeDownload, TheShippedFileNeedsNoDownload) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    server.set_reply("/ne.geojson", {200, fixture_bytes()});
    QTemporaryDir data_dir, cache_dir;
    ASSERT_TRUE(data_dir.isValid() && cache_dir.isValid());
    {
        QFile shipped(data_dir.filePath(WORLD_DATA_FILE));
        ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
        shipped.write(fixture_bytes());
    }
    const QString url = server.base_url() + QStringLiteral("/ne.geojson");
    EXPECT_EQ(load_on_worker(data_dir.path(), cache_dir.path(), url).value_or({}).countries.size(),
              3u);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(
        QDir(cache_dir.path())
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

TEST(GlobeDownload, FailedLoaderRunLeavesEmptyTablesAndTriesAgainNextTime) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    server.set_reply("/ne.geojson", {200, fixture_bytes(), GlobeFakeServer::Mode::truncate});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString url = server.base_url() + QStringLiteral("/ne.geojson");
    for (int run = 0; run < 2; ++run) {
        EXPECT_FALSE(load_on_worker(dir.path(), dir.path(), url).ok());
        EXPECT_FALSE(QFile::exists(dir.filePath(WORLD_DATA_FILE)));
    }
    EXPECT_EQ(server.requests().size(), 2);
}

// A GeoJSON object of the given type whose features are `rings` tiny squares, one each.
QByteArray world_of(int rings, const char* type = "FeatureCollection") {
    QByteArray json = R"({"type":")" + QByteArray(type) + R"(","features":[)";
    for (int i = 0; i < rings; ++i) {
        const QByteArray x = QByteArray::number(i % 170), y = QByteArray::number(i / 170);
        json += (i ? "," : "") + QByteArray(R"({"type":"Feature","properties":{"NAME":"P)") +
                QByteArray::number(i) + R"("},"geometry":{"type":"Polygon","coordinates":[[[)" + x +
                "," + y + "],[" + x + ".5," + y + "],[" + x + ".5," + y + ".5],[" + x + "," + y +
                "]]]}}";
    }
    return json + "]}";
}

// Only a world map is kept: an answer with a success status that is anything else (a service's
// message, a single feature, a handful of rings) would be kept and never fetched again.
TEST(GlobeDownload, KeepsOnlyAWorldMap) {
    GlobeFakeServer server;
    ASSERT_TRUE(server.start());
    const struct {
        const char* what;
        QByteArray body;
        bool kept;
    } cases[] = {
        {"a world map", world_of(int(WORLD_MIN_RINGS)), true},
        {"a service's message", R"({"message": "API rate limit exceeded"})", false},
        {"one ring short", world_of(int(WORLD_MIN_RINGS) - 1), false},
        {"not a collection", world_of(int(WORLD_MIN_RINGS), "GeometryCollection"), false},
        {"a JSON list", "[" + world_of(int(WORLD_MIN_RINGS)) + "]", false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        server.set_reply("/world.json", {200, c.body});
        const QString target = dir.filePath(WORLD_DATA_FILE);
        const Outcome<WorldData> got = on_worker([&] {
            return download_world_file(server.base_url() + QStringLiteral("/world.json"), target);
        });
        EXPECT_EQ(got.ok(), c.kept) << c.what;
        EXPECT_EQ(QFile::exists(target), c.kept) << c.what;
        if (got)
            EXPECT_EQ(got.value().polygons.size(), WORLD_MIN_RINGS) << c.what;
        else
            EXPECT_FALSE(got.error().isEmpty()) << c.what;
    }
}

// A cached copy that does not read is removed and fetched again, once per start; under
// --offline nothing is fetched.
TEST(GlobeDownload, BrokenCachedCopyIsReplacedOncePerStart) {
    const struct {
        const char* what;
        QByteArray cached;
        QByteArray answer;
        bool may_download;
        int requests;
        std::size_t rings; // 0: no outlines
        bool file_left;
    } cases[] = {
        {"cut-off copy, good answer", world_of(120).left(500), world_of(120), true, 1, 120, true},
        {"kept message, good answer", R"({"message": "Not Found"})", world_of(120), true, 1, 120,
         true},
        {"too few rings, bad answer", world_of(5), R"({"message": "Not Found"})", true, 1, 0,
         false},
        {"cut-off copy, offline", world_of(120).left(500), world_of(120), false, 0, 0, false},
        {"good copy", world_of(150), world_of(120), true, 0, 150, true},
    };
    for (const auto& c : cases) {
        GlobeFakeServer server;
        ASSERT_TRUE(server.start());
        server.set_reply("/world.json", {200, c.answer});
        QTemporaryDir data_dir, cache_dir;
        ASSERT_TRUE(data_dir.isValid() && cache_dir.isValid());
        const QString cached = cache_dir.filePath(WORLD_DATA_FILE);
        {
            QFile f(cached);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.cached);
        }
        const QString url = server.base_url() + QStringLiteral("/world.json");
        const Outcome<WorldData> got = on_worker([&] {
            return load_world_data(data_dir.path(), cache_dir.path(), url, c.may_download);
        });
        EXPECT_EQ(server.requests().size(), c.requests) << c.what;
        EXPECT_EQ(got.ok() ? got.value().polygons.size() : 0u, c.rings) << c.what;
        EXPECT_EQ(QFile::exists(cached), c.file_left) << c.what;
    }
}

} // namespace
} // namespace soffiora
