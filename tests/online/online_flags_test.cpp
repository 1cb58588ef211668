// Country flags: the code check, the download into the cache, the cache itself, failures.
#include "online/fake_server.h"
#include "common/case_names.h"
#include "online/flags.h"
#include "online/http_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

using namespace soffiora;
using soffiora::testing::FakeServer;

namespace {

// The input and the code expected from it. The input is read as UTF-8, so a case may hold letters
// outside ASCII.
struct CodeCase {
    const char* given;
    const char* code; // nullptr: not used
};

class FlagCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FlagCode, IsTrimmedLowerCasedAndChecked) {
    const auto code = normalise_flag_code(QString::fromUtf8(GetParam().given));
    // For a refused code the optional must be empty. In the other branch an empty optional
    // compares unequal to the text, so a code refused by mistake fails there too.
    if (!GetParam().code)
        EXPECT_FALSE(code);
    else
        EXPECT_EQ(code, QString::fromLatin1(GetParam().code));
}

// White space is dropped at the ends but refused inside: "it\n" passes and "i\tt" does not. A dot
// or a slash is refused because the code becomes a file name and part of an address, where "../it"
// would lead out of the flag folder. A hyphen, as in gb-eng, is allowed.
INSTANTIATE_TEST_SUITE_P(Codes, FlagCode,
                         ::testing::Values(CodeCase{"IT", "it"}, CodeCase{" it ", "it"},
                                           CodeCase{"gb-eng", "gb-eng"}, CodeCase{"", nullptr},
                                           CodeCase{"   ", nullptr}, CodeCase{"i.t", nullptr},
                                           CodeCase{"../it", nullptr}, CodeCase{"a/b", nullptr},
                                           CodeCase{"i t", nullptr}, CodeCase{"ü", nullptr},
                                           CodeCase{"it\n", "it"}, CodeCase{"i\tt", nullptr}),
    ::soffiora::testing::CaseName());

class FlagDownload : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(folder.isValid());
        // Made up front because one test puts its own entries at the cache path, and creating a
        // pipe or a link fails without the parent folder.
        ASSERT_TRUE(QDir(folder.path()).mkpath(FLAG_CACHE_FOLDER));
    }
    FlagArgs args(const QString& code) const {
        return {code, flag_cache_path(folder.path(), code), server.base_url(), 2000};
    }
    FakeServer server;
    QTemporaryDir folder;
};

TEST_F(FlagDownload, DownloadsOnceAndThenUsesTheCache) {
    server.route_fixture("/w40/it.png", QStringLiteral("online/flag_it.png"), "image/png");
    const FlagArgs it = args(QStringLiteral("it"));
    EXPECT_EQ(it.cache_path, folder.filePath(QStringLiteral("Flags/it.png")));

    const FlagOutcome first = download_flag(it);
    EXPECT_TRUE(first.error.isEmpty());
    EXPECT_EQ(first.image.size(), QSize(40, 27));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].header("User-Agent"), "Mozilla/5.0");
    QFile cached(it.cache_path);
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    // The file holds the bytes as the server sent them, not the image encoded anew.
    EXPECT_EQ(cached.readAll(), server.fixture_body(QStringLiteral("online/flag_it.png")));

    const FlagOutcome second = download_flag(it);
    EXPECT_EQ(second.image.size(), QSize(40, 27));
    EXPECT_EQ(server.requests().size(), 1); // no second request
}

struct FailCase {
    const char* name;
    FakeServer::Response response;
};

class FlagFailure : public FlagDownload, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FlagFailure, WritesOneConsoleLineAndLeavesNoFile) {
    server.route("/w40/fr.png", GetParam().response);
    const FlagArgs fr = args(QStringLiteral("fr"));
    ::testing::internal::CaptureStdout();
    // A hanging server uses up the whole time-out, so that case gets a short one; the others get
    // room for a loaded machine.
    const int timeout_ms =
        GetParam().response.behaviour == FakeServer::Behaviour::hang ? 300 : 3000;
    const FlagOutcome outcome = download_flag({fr.code, fr.cache_path, fr.base_url, timeout_ms});
    // Capturing ends here, before the first check: GoogleTest prints failures to standard output
    // too, and they would end up in the captured text.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(outcome.image.isNull());
    EXPECT_FALSE(QFile::exists(fr.cache_path));
    // rfind() from position 0 can match at the very start alone, so this tests for a prefix.
    EXPECT_EQ(out.rfind("Failed to download flag: ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // No temporary file left behind either.
    EXPECT_TRUE(QDir(folder.filePath(FLAG_CACHE_FOLDER)).isEmpty());
}

// too_large is one byte over the cap, the smallest body that must be refused. The pipe and device
// test below covers entries already at the cache path.
INSTANTIATE_TEST_SUITE_P(
    Answers, FlagFailure,
    ::testing::Values(FailCase{"not_found", {404, "text/plain", "", FakeServer::Behaviour::answer}},
                      FailCase{"cut_short",
                               {200, "image/png", QByteArray(2000, 'p'),
                                FakeServer::Behaviour::truncate}},
                      FailCase{"time_out", {200, "image/png", "", FakeServer::Behaviour::hang}},
                      FailCase{"too_large",
                               {200, "image/png", QByteArray(FLAG_BODY_CAP + 1, 'p'),
                                FakeServer::Behaviour::answer}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cached flag that is a pipe nobody writes to, or an endless device, shows nothing and holds
// the worker up no longer than a missing one: nothing is downloaded over it either.
TEST_F(FlagDownload, ACachedFlagThatIsNoFileShowsNothing) {
    // The download would succeed if it were tried, so the empty request list at the end shows that
    // it was not.
    server.route_fixture("/w40/it.png", QStringLiteral("online/flag_it.png"), "image/png");
    const FlagArgs it = args(QStringLiteral("it"));
    for (const auto& make : {std::function<bool()>([&] {
                                 // Opening a pipe to read normally blocks until someone opens it
                                 // to write, so a plain open would hang the worker.
                                 return ::mkfifo(QFile::encodeName(it.cache_path).constData(),
                                                 0600) == 0;
                             }),
                             std::function<bool()>([&] {
                                 // The link leads to a device that delivers zero bytes without
                                 // end, so reading to the end of the file would not finish.
                                 return QFile::link(QStringLiteral("/dev/zero"), it.cache_path);
                             })}) {
        // Clears the pipe of the first round before the link is made; the link itself is what
        // would be removed, not its target. In the first round there is nothing to remove and the
        // result is ignored.
        QFile::remove(it.cache_path);
        ASSERT_TRUE(make());
        const FlagOutcome outcome = download_flag(it);
        EXPECT_TRUE(outcome.image.isNull());
        // isFile() follows a link, hence the second condition: what must not be found is a regular
        // file put in the entry's place.
        EXPECT_FALSE(QFileInfo(it.cache_path).isFile() && !QFileInfo(it.cache_path).isSymLink());
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(FlagDownload, ACachedFileThatIsNoImageShowsNothing) {
    // The download itself succeeds, so error stays empty and the null image is the one sign that
    // the bytes were no picture.
    server.route("/w40/de.png", {200, "image/png", "<html>", FakeServer::Behaviour::answer});
    const FlagOutcome outcome = download_flag(args(QStringLiteral("de")));
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_TRUE(outcome.image.isNull());
}

} // namespace
