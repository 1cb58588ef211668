/*
 * Prints QString and QStringList values as quoted text through PrintTo overloads, which GoogleTest
 * finds by argument-dependent lookup in Qt's own namespace.
 */
#pragma once
// Readable Qt texts in GoogleTest's failure messages.

#include <QString>
#include <QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << ']';
}
QT_END_NAMESPACE
