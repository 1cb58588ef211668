#pragma once
// What a PDF shows, as poppler-utils read it: its text in drawing order (pdftotext) and its first
// page in grey at 60 dpi (pdftoppm). Two files that differ only in the moment they were made, or
// in the order of their objects (the PDF writer keeps its fonts in a hash), read the same.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace soffiora::testing {

struct PdfReading {
    QString text;
    QByteArray page; // a PGM image
    bool operator==(const PdfReading&) const = default;
};

inline PdfReading read_pdf(const QString& path) {
    PdfReading reading;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    if (text.waitForFinished(60000) && text.exitCode() == 0)
        reading.text = QString::fromUtf8(text.readAllStandardOutput());
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("page"));
    QProcess page;
    page.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-gray"),
                QStringLiteral("-singlefile"), path, root});
    if (page.waitForFinished(60000) && page.exitCode() == 0) {
        QFile image(root + QStringLiteral(".pgm"));
        if (image.open(QIODevice::ReadOnly))
            reading.page = image.readAll();
    }
    return reading;
}

} // namespace soffiora::testing
