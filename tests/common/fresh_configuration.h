#pragma once
// Each test starts without saved settings: the user's configuration folder is one of the run's
// own, emptied before every test, so no test reads what another wrote (or what the user has).
// Called first thing in a test program's main, before the application object exists.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace soffiora::test {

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

// The run's configuration folder; it goes with the returned object, at the end of main.
inline std::unique_ptr<QTemporaryDir> use_fresh_configuration() {
    auto configuration = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration->path()));
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshConfiguration(configuration->path()));
    return configuration;
}

} // namespace soffiora::test
