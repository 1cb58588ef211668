// One offscreen QApplication for the whole run, made before any test and deleted at the end.
// Each test starts without saved settings: the user's configuration folder is one of this run's
// own, emptied before every test, so no test reads what another wrote (or what the user has).
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class FreshConfiguration : public ::testing::EmptyTestEventListener {
public:
    explicit FreshConfiguration(QString folder) : folder_(std::move(folder)) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
    }

private:
    QString folder_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshConfiguration(configuration.path()));
    auto app = std::make_unique<QApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
}
