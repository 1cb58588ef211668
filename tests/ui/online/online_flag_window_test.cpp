// The downloaded flag of an online place beside the country choice.
#include "online/flags.h"
#include "ui/online/online_window_support.h"

#include <QDir>

namespace soffiora {
namespace {

using testing::FakeServer;
using testing::OnlineWindowTest;

// Checks how a country flag travels from the fake server to the Flags folder and the label of the
// input panel. The tests start it with load_country_flag_async, or through a place search, wait
// with settle(), then look at the label's pixmap size, the file on disk and the requests the
// server saw. A pixmap of 16 by 11 means the blank flag is still there, one of 40 by 27 that the
// fixture image has arrived.
class OnlineFlag : public OnlineWindowTest {
protected:
    // A label without a pixmap gives the invalid QSize (-1, -1), which equals neither size the
    // tests expect.
    QSize shown_flag_size() const {
        return window->input_panel().flag_label()->pixmap().isNull()
                   ? QSize()
                   : window->input_panel().flag_label()->pixmap().size();
    }
};

TEST_F(OnlineFlag, IsDownloadedOnceCachedAndShown) {
    EXPECT_EQ(shown_flag_size(), QSize(16, 11)); // the blank flag of the online mode
    // The spaces and capitals must be gone before the code is used: both the request path and the
    // file name below are it.png.
    window->online().load_country_flag_async(QStringLiteral(" IT "));
    ASSERT_TRUE(settle());
    EXPECT_EQ(shown_flag_size(), QSize(40, 27));
    EXPECT_EQ(window->online_flag().size(), QSize(40, 27));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Flags/it.png"))));
    EXPECT_EQ(requests_for("/w40/it.png"), 1);

    window->online().load_country_flag_async(QStringLiteral("it"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests_for("/w40/it.png"), 1); // from the cache
    EXPECT_EQ(shown_flag_size(), QSize(40, 27));
    EXPECT_TRUE(messages.empty());
}

TEST_F(OnlineFlag, AnInvalidCodeStartsNothing) {
    // A code ends up in a file name and in a request path, so dots, slashes, inner spaces and
    // blanks are refused.
    for (const char* code : {"i.t", "../it", "i t", "", "  "})
        window->online().load_country_flag_async(QString::fromLatin1(code));
    // Looked at before settle(), because afterwards zero would also be true of a worker that had
    // started and ended.
    EXPECT_EQ(window->online().running(), 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(QDir(folder.filePath(QStringLiteral("Flags"))).exists());
    EXPECT_EQ(shown_flag_size(), QSize(16, 11));
}

TEST_F(OnlineFlag, AFailedDownloadChangesNothingAndShowsNoBox) {
    window->online().load_country_flag_async(QStringLiteral("it"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(shown_flag_size(), QSize(40, 27));

    server.route("/w40/fr.png", {404, "text/plain", "", FakeServer::Behaviour::answer});
    ::testing::internal::CaptureStdout();
    window->online().load_country_flag_async(QStringLiteral("FR"));
    ASSERT_TRUE(settle());
    // The failure is reported on standard output alone; rfind with position 0 tests how the text
    // starts.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Failed to download flag: HTTP status 404", 0), 0u) << out;
    EXPECT_EQ(shown_flag_size(), QSize(40, 27)); // still the previous flag
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Flags/fr.png"))));
    EXPECT_TRUE(messages.empty());

    // The next calculation for that country tries again.
    server.route_fixture("/w40/fr.png", QStringLiteral("online/flag_it.png"), "image/png");
    window->online().load_country_flag_async(QStringLiteral("fr"));
    ASSERT_TRUE(settle());
    // One request got the 404 and one is the retry, so a failure is not remembered.
    EXPECT_EQ(requests_for("/w40/fr.png"), 2);
    // The French route serves the Italian image, so the label's size could not tell the two apart;
    // the file can.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Flags/fr.png"))));
}

TEST_F(OnlineFlag, ACalculatedOnlinePlaceAsksForItsCountrysFlag) {
    window->input_panel().set_search_text(QStringLiteral("Roma"));
    window->_perform_online_location_search();
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests_for("/w40/it.png"), 1);
    EXPECT_EQ(shown_flag_size(), QSize(40, 27));
}

TEST_F(OnlineFlag, WithoutAWritableCacheFolderThereIsNoFlag) {
    // A file where the cache folder should be: the folder cannot be made.
    QFile blocker(folder.filePath(QStringLiteral("Flags")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window->online().load_country_flag_async(QStringLiteral("it"));
    ASSERT_TRUE(settle());
    // The code is valid, yet nothing is sent: the folder has to be usable before a download
    // starts.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(shown_flag_size(), QSize(16, 11));
}

} // namespace
} // namespace soffiora
