// The installed program's identity and folders: where it finds its shipped files and where it
// writes. (The options themselves are the command line's, tested with it.)
#include "commands/installation.h"
#include "online/endpoints.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

// A folder with the marker file in it: a data folder.
void make_data_folder(const QString& path) {
    // ASSERT_TRUE returns only from this helper when it fails, so the calling test carries on
    // after the recorded failure.
    ASSERT_TRUE(QDir().mkpath(path));
    QFile marker(QDir(path).filePath(DATA_FOLDER_MARKER));
    // Opening for writing is what creates the marker; it stays empty, and the destructor closes it
    // on return.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
}

TEST(DataFolder, BesideTheProgramInABuildFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString build = root.filePath(QStringLiteral("build"));
    make_data_folder(build);
    // Even with an installed layout next to it, files beside the program win.
    make_data_folder(root.filePath(QStringLiteral("share/soffiora")));
    // The folders are compared as strings, so the expected path is put in cleanPath's normal form
    // first.
    EXPECT_EQ(find_data_folder(build), QDir::cleanPath(build));
}

TEST(DataFolder, ShareSoffioraBesideBinWhenInstalled) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    // bin is created without a marker, so the search has to move on from the program's folder to
    // ../share/soffiora.
    ASSERT_TRUE(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
    make_data_folder(prefix.filePath(QStringLiteral("share/soffiora")));
    EXPECT_EQ(find_data_folder(prefix.filePath(QStringLiteral("bin"))),
              QDir::cleanPath(prefix.filePath(QStringLiteral("share/soffiora"))));
}

TEST(DataFolder, TheProgramsFolderWhenNeitherHoldsTheData) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // The folder exists but holds no marker: existence alone must not make it the data folder, and
    // the answer falls back to bin.
    ASSERT_TRUE(QDir().mkpath(prefix.filePath(QStringLiteral("share/soffiora")))); // empty
    EXPECT_EQ(find_data_folder(bin), QDir::cleanPath(bin));
}

// The program's names decide its per-user folders; the test program's own names come back
// afterwards.
class ApplicationIdentity : public ::testing::Test {
protected:
    // Runs before each test body, so the names are saved before set_application_identity can
    // replace them.
    void SetUp() override {
        organization = QCoreApplication::organizationName();
        application = QCoreApplication::applicationName();
        version = QCoreApplication::applicationVersion();
        desktop = QGuiApplication::desktopFileName();
        // An empty path drops any folder override, so each test starts from the locations Qt
        // derives.
        set_working_folder(QString()); // the defaults
    }
    // GoogleTest calls this even after a failed assertion in the test body, so changed names do
    // not leak into later tests.
    void TearDown() override {
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        QCoreApplication::setApplicationVersion(version);
        QGuiApplication::setDesktopFileName(desktop);
    }
    QString organization, application, version, desktop;
};

TEST_F(ApplicationIdentity, NamesGiveTheStandardPerUserFolders) {
    // Must come before the writableLocation calls: Qt builds both paths from the organization and
    // application names current at the time of the call.
    set_application_identity(QStringLiteral("9.8"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), APPLICATION_ID);
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("9.8"));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    EXPECT_EQ(cache_folder(), cache);
    EXPECT_EQ(app_data_folder(), data);
    EXPECT_TRUE(cache.endsWith(QStringLiteral("/orlume/soffiora"))) << cache.toStdString();
    EXPECT_TRUE(data.endsWith(QStringLiteral("/orlume/soffiora"))) << data.toStdString();
    // XDG_CACHE_HOME may point the cache outside the home folder, so the prefix is required only
    // when it is unset.
    EXPECT_TRUE(cache.startsWith(QDir::homePath()) || qEnvironmentVariableIsSet("XDG_CACHE_HOME"));
}

TEST_F(ApplicationIdentity, TestsCanMoveEachFolderAndGiveItBack) {
    set_cache_folder(QStringLiteral("/somewhere/cache"));
    set_app_data_folder(QStringLiteral("/somewhere/data"));
    EXPECT_EQ(cache_folder(), QStringLiteral("/somewhere/cache"));
    EXPECT_EQ(app_data_folder(), QStringLiteral("/somewhere/data"));
    // One call moves both folders and takes the place of the two separate settings above.
    set_working_folder(QStringLiteral("/one"));
    EXPECT_EQ(cache_folder(), QStringLiteral("/one"));
    EXPECT_EQ(app_data_folder(), QStringLiteral("/one"));
    // The empty path clears the common override without bringing back /somewhere/cache or
    // /somewhere/data.
    set_working_folder(QString());
    EXPECT_EQ(cache_folder(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    EXPECT_EQ(app_data_folder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace
} // namespace soffiora
