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
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

// What an entry quotes (a label, a server's words) can neither start an entry of its own nor
// restyle a terminal showing the log; an entry's own indented continuation lines stay.
TEST(UserFolders, DebugLogEscapesControlCharacters) {
    struct Case {
        QString message, logged;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("Roma\n[0] forged"), QStringLiteral("Roma\\n[0] forged")},
        {QStringLiteral("a\r\tb\x1b[2Jc\u009bd"), QStringLiteral("a\\r\\tb\\x1B[2Jc\\u009Bd")},
        {QStringLiteral("ERROR: x\n    during: y"), QStringLiteral("ERROR: x\n    during: y")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(log_text(c.message), c.logged) << c.message.toStdString();
    EXPECT_EQ(log_line(3, QStringLiteral("a\nb")), QStringLiteral("[3] a\\nb\n"));
}

// A log that is a pipe nobody reads, or a folder, takes no entry and holds nobody up.
TEST(UserFolders, DebugLogThatIsNoFileTakesNoEntry) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString pipe = home.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    log_msg(pipe, 1, QStringLiteral("nobody reads this"));
    const QString folder = home.filePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    log_msg(folder, 1, QStringLiteral("nowhere to go"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo(pipe).isFile());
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
