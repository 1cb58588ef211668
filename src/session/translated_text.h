#pragma once
// A text of the interface kept as its Italian source and its translation context, and read in
// the language in force each time it is read: a constant that several parts show (a tooltip, a
// placeholder, a message) and that a change of language must change too.
//
//   inline constexpr TranslatedText NO_PLACE{"PlaceController",
//       QT_TRANSLATE_NOOP("PlaceController", "Nessuna località trovata.")};
//
// The QT_TRANSLATE_NOOP marks the source for lupdate; the context is written twice, since
// lupdate reads the marker only.

#include <QCoreApplication>
#include <QString>

namespace soffiora {

struct TranslatedText {
    const char* context;
    const char* source;

    QString text() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return text(); }
    QString arg(const QString& a) const { return text().arg(a); }
};

} // namespace soffiora
