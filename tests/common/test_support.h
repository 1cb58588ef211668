#pragma once
// Small helpers shared by the Qt test programs.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QString>

#include <functional>

namespace soffiora::testing {

inline QString fixture(const QString& relative) {
    return QStringLiteral(SOFFIORA_FIXTURES_DIR "/") + relative;
}
inline QString data_file(const QString& relative) {
    return QStringLiteral(SOFFIORA_DATA_DIR "/") + relative;
}

// Runs the event loop until the condition holds or the time is up; true when it held.
inline bool wait_until(const std::function<bool()>& condition, int timeout_ms = 5000) {
    QDeadlineTimer deadline(timeout_ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The threads of this process now (Linux: one entry per thread under /proc/self/task).
inline int process_threads() {
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace soffiora::testing
