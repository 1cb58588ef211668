// The per-user folders the online features write to: the debug log in the data folder, made
// on the first entry (a new user has none), never in the cache or beside the program.
#include "common/test_support.h"
#include "online/debug_log.h"
#include "online/endpoints.h"
#include "online/fake_server.h"
#include "online/flags.h"
#include "online/http_client.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

TEST(UserFolders, DebugLogGoesToTheDataFolderAndMakesIt) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.filePath(QStringLiteral("share/orlume/soffiora"));
    const QString cache = home.filePath(QStringLiteral("cache/orlume/soffiora"));
    set_app_data_folder(data);
    set_cache_folder(cache);
    const QString path = debug_log_path();
    EXPECT_EQ(path, QDir(data).filePath(QStringLiteral("debug_log.txt")));

    log_msg(path, 4, QStringLiteral("Found 5 search results"));
    log_msg(path, 4, QStringLiteral("again"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[4] Found 5 search results\n[4] again\n"));
    EXPECT_FALSE(QDir(cache).exists());
    set_working_folder(QString());
}

TEST(UserFolders, FlagCacheLiesInTheCacheFolder) {
    EXPECT_EQ(flag_cache_path(QStringLiteral("/home/u/.cache/orlume/soffiora"), "it"),
              QStringLiteral("/home/u/.cache/orlume/soffiora/Flags/it.png"));
}

TEST(UserFolders, OfflineHttpGetSendsNothing) {
    testing::FakeServer server;
    ASSERT_TRUE(server.start());
    server.route("/x", {200, "text/plain", "answer"});
    QNetworkAccessManager nam;
    const HttpRequest request{QUrl(server.base_url() + QStringLiteral("/x")), {}, 2000};

    set_offline_only(true);
    const HttpResponse refused = http_get(nam, request);
    set_offline_only(false);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, OFFLINE_ERROR);
    testing::wait_until([] { return false; }, 200);
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
} // namespace soffiora
