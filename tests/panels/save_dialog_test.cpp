// Where the save dialogs start.
#include "panels/dialogs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

// The save dialog starts in the pictures folder, or at home for a user who has none yet.
TEST(SaveDialog, StartsInThePicturesFolderElseAtHome) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray old_home = qgetenv("HOME");
    const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    const bool had_config = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());

    const QString without = save_dialog_folder();
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    const QString with = save_dialog_folder();

    qputenv("HOME", old_home);
    if (had_config)
        qputenv("XDG_CONFIG_HOME", old_config);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(QDir(without).canonicalPath(), QDir(home.path()).canonicalPath());
    EXPECT_EQ(QDir(with).canonicalPath(),
              QDir(home.filePath(QStringLiteral("Pictures"))).canonicalPath());
}

} // namespace
} // namespace soffiora
