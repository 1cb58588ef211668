#include "session/folding.h"

namespace soffiora {

namespace {

// Apostrophes as they are typed and as names are printed: ' ’ ‘ ` ´ ʼ.
bool is_apostrophe(char16_t c) {
    return c == u'\'' || c == u'\u2019' || c == u'\u2018' || c == u'`' || c == u'\u00b4' ||
           c == u'\u02bc';
}

} // namespace

QString fold_name(const QString& text) {
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    // Most names are plain ASCII: nothing to decompose.
    const QString decomposed = ascii ? text : text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isSpace() || is_apostrophe(c.unicode()) || c.category() == QChar::Mark_NonSpacing)
            continue;
        out.append(c);
    }
    return out.toCaseFolded();
}

} // namespace soffiora
