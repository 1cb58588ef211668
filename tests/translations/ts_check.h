#pragma once
// What keeps the English translation complete: every text of the program translated, none left
// unfinished, and each translation keeping its source's placeholders ("%1", "{name}").

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace soffiora::test {

// One line per fault of a translation file's contents ("context: "source": why"); none when
// every message is translated, finished and keeps its placeholders. Messages lupdate marked
// as gone (vanished, obsolete) are no fault.
QStringList translation_faults(const QByteArray& ts_contents);

// The placeholders of a text, sorted: "%1".."%99" ("%L1" counts as "%1"), "%n" and "{name}".
QStringList placeholders_of(const QString& text);

} // namespace soffiora::test
