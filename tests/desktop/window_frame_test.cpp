// The program on a real X server with a window manager, as a user starts it: Xvfb at a laptop's
// size with openbox, which frames the window with a title bar and borders. The frame (not only
// the window's inside) must lie on the screen's available area, the first time and after a
// restart, whatever position the settings file remembers. The geometry is read from the X
// server (xprop, xwininfo), not from the program; the window is closed through the window
// manager (wmctrl), as its close button would.

#include "common/case_names.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

const QString TITLE = QStringLiteral("Tool produzione turbine eoliche");

std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// What the X server says of the program's window.
struct Framed {
    QRect inside; // the window's own area, in root coordinates
    QRect frame;  // the inside with the window manager's title bar and borders
};

struct ScreenCase {
    const char* name;
    QSize screen;
    std::optional<QRect> saved; // the window's place in the settings file, if any
    bool restart;               // closed and started again: the same frame, still on the screen
    bool maximized = false;     // saved maximised, then restored by the user
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowFrame : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "openbox"})
            if (QStandardPaths::findExecutable(QString::fromUtf8(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed (scripts/setup.sh installs it)";
        for (const char* tool : {"xprop", "xwininfo", "wmctrl"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty())
                << tool << " is missing (scripts/setup.sh installs it)";
        ASSERT_TRUE(home_.isValid());
        start_server();
    }

    void TearDown() override {
        // The program first, then the window manager, then the server.
        for (QProcess* process : {program_.get(), window_manager_.get(), server_.get()})
            if (process && process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        // AddressSanitizer's strict string checks report the X keyboard library's strndup of a
        // name that is not zero-terminated, as the program connects to the server, and stop it
        // there: left out for the program, whose own code is checked as in every other test.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        if (asan.contains(QStringLiteral("strict_string_checks")))
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + QStringLiteral(":strict_string_checks=0"));
        return env;
    }

    // A helper's standard output, or an empty string when it fails.
    QString run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    void start_server() {
        const QSize size = GetParam().screen;
        server_ = std::make_unique<QProcess>();
        // -displayfd: the server takes the first free display and writes its number.
        server_->start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QDeadlineTimer deadline(10000);
        QByteArray number;
        while (!number.contains('\n') && !deadline.hasExpired() &&
               server_->waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            number += server_->readAllStandardOutput();
        ASSERT_TRUE(number.contains('\n')) << "Xvfb did not start";
        display_ = QStringLiteral(":") + QString::fromUtf8(number.trimmed());

        window_manager_ = std::make_unique<QProcess>();
        window_manager_->setProcessEnvironment(environment());
        window_manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // Running once it has said what area windows may take.
        ASSERT_TRUE(poll([this] { return work_area().isValid(); })) << "openbox did not start";
    }

    static bool poll(const std::function<bool()>& condition, int timeout_ms = 30000) {
        QDeadlineTimer deadline(timeout_ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    QString settings_path() const {
        // The program's QStandardPaths::AppConfigLocation: organisation, then application.
        return home_.filePath(QStringLiteral("config/orlume/soffiora/soffiora.conf"));
    }

    void start_program() {
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(environment());
        program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_->start(QStringLiteral(SOFFIORA_PROGRAM), {QStringLiteral("--offline")});
        ASSERT_TRUE(program_->waitForStarted(10000));
    }

    // The numbers after "=" of an xprop line.
    static QList<int> numbers_of(const QString& line) {
        QList<int> numbers;
        const QString values = line.section(QLatin1Char('='), 1);
        for (const QString& part : values.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = part.trimmed().toInt(&ok, 0);
            if (ok)
                numbers.append(n);
        }
        return numbers;
    }

    QRect work_area() const {
        const QList<int> n = numbers_of(run(
            QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}));
        return n.size() >= 4 ? QRect(n[0], n[1], n[2], n[3]) : QRect();
    }

    // The program's main window, shown and framed; nothing while it is not (yet).
    std::optional<std::pair<QString, Framed>> main_window() const {
        const QString clients = run(QStringLiteral("xprop"),
                                    {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
        static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
        for (auto it = id.globalMatch(clients.section(QLatin1Char('#'), 1)); it.hasNext();) {
            const QString window = it.next().captured();
            const QString properties =
                run(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME"),
                     QStringLiteral("_NET_FRAME_EXTENTS")});
            if (!properties.contains(QLatin1Char('"') + TITLE + QLatin1Char('"')))
                continue;
            const QList<int> extents =
                numbers_of(properties.section(QStringLiteral("_NET_FRAME_EXTENTS"), 1));
            const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
            if (extents.size() != 4 || !info.contains(QStringLiteral("IsViewable")))
                return std::nullopt;
            const auto field = [&info](const char* name) {
                const QRegularExpression re(QString::fromUtf8(name) +
                                            QStringLiteral(":\\s*(-?\\d+)"));
                return re.match(info).captured(1).toInt();
            };
            Framed framed;
            framed.inside = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                                  field("Width"), field("Height"));
            // _NET_FRAME_EXTENTS: left, right, top, bottom.
            framed.frame = framed.inside.marginsAdded(
                QMargins(extents[0], extents[2], extents[1], extents[3]));
            return std::make_pair(window, framed);
        }
        return std::nullopt;
    }

    // Waits for the window to be shown with its frame on the work area and to stay there; its
    // last reading either way.
    std::optional<std::pair<QString, Framed>> settled_window(const QRect& area) const {
        std::optional<std::pair<QString, Framed>> last;
        poll([&] {
            const auto before = main_window();
            if (!before || !area.contains(before->second.frame)) {
                last = before;
                return false;
            }
            QThread::msleep(500);
            last = main_window();
            return last && last->second.frame == before->second.frame;
        });
        return last;
    }

    void close_program(const QString& window) {
        run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        ASSERT_TRUE(program_->waitForFinished(20000)) << "the window did not close";
    }

    QTemporaryDir home_;
    QString display_;
    std::unique_ptr<QProcess> server_, window_manager_, program_;
};

TEST_P(WindowFrame, LiesOnTheScreenWithItsTitleBar) {
    const ScreenCase& c = GetParam();
    const QRect area = work_area();
    ASSERT_EQ(area.size(), c.screen) << "openbox gives the whole screen: there is no panel";
    if (c.saved) {
        QDir().mkpath(QFileInfo(settings_path()).path());
        QSettings settings(settings_path(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("format/version"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("window/x"), c.saved->x());
        settings.setValue(QStringLiteral("window/y"), c.saved->y());
        settings.setValue(QStringLiteral("window/width"), c.saved->width());
        settings.setValue(QStringLiteral("window/height"), c.saved->height());
        settings.setValue(QStringLiteral("window/maximized"),
                          c.maximized ? QStringLiteral("true") : QStringLiteral("false"));
    }

    start_program();
    auto shown = settled_window(area);
    ASSERT_TRUE(shown) << "the window was not shown";
    if (c.maximized) {
        const auto state = [&] {
            return run(QStringLiteral("xprop"),
                       {QStringLiteral("-id"), shown->first, QStringLiteral("_NET_WM_STATE")});
        };
        ASSERT_TRUE(state().contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));
        run(QStringLiteral("wmctrl"),
            {QStringLiteral("-i"), QStringLiteral("-r"), shown->first, QStringLiteral("-b"),
             QStringLiteral("remove,maximized_vert,maximized_horz")});
        ASSERT_TRUE(poll([&] { return !state().contains(QStringLiteral("MAXIMIZED")); }));
        shown = settled_window(area);
        ASSERT_TRUE(shown) << "the window was not restored";
    }
    const Framed first = shown->second;
    EXPECT_TRUE(area.contains(first.frame))
        << "frame " << text(first.frame) << " on the work area " << text(area);
    // The window asks for more height than these screens have: it gets all of it, frame
    // included, and no more.
    if (!c.saved) {
        EXPECT_EQ(first.frame.height(), area.height());
    }
    close_program(shown->first);
    // What was saved is the place it was fitted to, so the next start needs no fitting.
    QSettings saved(settings_path(), QSettings::IniFormat);
    EXPECT_EQ(text(QRect(saved.value(QStringLiteral("window/x")).toInt(),
                         saved.value(QStringLiteral("window/y")).toInt(),
                         saved.value(QStringLiteral("window/width")).toInt(),
                         saved.value(QStringLiteral("window/height")).toInt())),
              text(first.inside));
    if (!c.restart)
        return;

    start_program();
    const auto again = settled_window(area);
    ASSERT_TRUE(again) << "the window was not shown after the restart";
    EXPECT_EQ(text(again->second.frame), text(first.frame));
    close_program(again->first);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFrame,
    ::testing::Values(
        ScreenCase{"laptop_first_start_and_restart", {1366, 768}, std::nullopt, true},
        ScreenCase{"small_laptop_first_start_and_restart", {1280, 720}, std::nullopt, true},
        // The inside saved at the screen's corner: its title bar would be above the screen.
        ScreenCase{"laptop_saved_at_the_corner", {1366, 768}, QRect(0, 0, 1366, 768), false},
        ScreenCase{
            "small_laptop_saved_above_and_left", {1280, 720}, QRect(-300, -200, 1200, 650), false},
        // Maximised, its place one whose title bar would be above the screen once restored.
        ScreenCase{
            "small_laptop_saved_maximised", {1280, 720}, QRect(0, 0, 1278, 695), false, true}),
    soffiora::testing::CaseName());

} // namespace
