// The translation kept complete, as the test command checks it: lupdate reads the texts of the
// source tree into a copy of translations/soffiora_en.ts (so a text added without its English
// arrives there unfinished), and the copy must then hold a finished translation of every text,
// keeping each source's placeholders.
//
//   check_translations TS_FILE WORK_FOLDER LUPDATE [LUPDATE'S OPTIONS AND FOLDERS...]
// (lupdate is run with those arguments and "-ts" the copy, as update_translations runs it).
// Exit status 0 when complete, 1 with one line per fault on the standard error otherwise.
#include "translations/ts_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: check_translations TS_FILE WORK_FOLDER LUPDATE [ARGUMENTS...]\n");
        return 2;
    }
    const QString ts = args[1], lupdate = args[3];
    const QDir work(args[2]);
    QDir().mkpath(work.path());
    const QString copy = work.filePath(QStringLiteral("soffiora_en.ts"));
    QFile::remove(copy);
    if (!QFile::copy(ts, copy)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(ts), qPrintable(copy));
        return 1;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(lupdate, args.mid(4) + QStringList{QStringLiteral("-silent"), QStringLiteral("-ts"), copy});
    if (!run.waitForFinished(300000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
        std::fprintf(stderr, "lupdate failed: %s\n", qPrintable(lupdate));
        return 1;
    }
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(copy));
        return 1;
    }
    const QStringList faults = soffiora::test::translation_faults(file.readAll());
    for (const QString& fault : faults)
        std::fprintf(stderr, "%s\n", qPrintable(fault));
    if (!faults.isEmpty())
        std::fprintf(stderr, "%lld text(s) of the program lack a finished English translation "
                             "(translations/soffiora_en.ts; update_translations reads new texts "
                             "into it)\n",
                     static_cast<long long>(faults.size()));
    return faults.isEmpty() ? 0 : 1;
}
