/*
 * Reads a Qt translation file as a stream and returns one line of text for each fault in it.
 * translation_faults gathers a message's source, type and translations while inside its element,
 * then hands them to check at the closing tag, so a message without a translation element is
 * judged too. An XML error ends the reading and is added last, after the faults already found.
 */
#include "translations/ts_check.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace soffiora::test {

// A number loses its L and a braced name stays whole, so "{luogo} e %L1" gives "%1" and "{luogo}".
// Sorting allows another order, but repeats are kept: "%1 %1" does not equal "%1".
QStringList placeholders_of(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("%L?(\\d{1,2}|n)|\\{[A-Za-z_][A-Za-z0-9_]*\\}"));
    QStringList found;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
        found << (m.captured(1).isEmpty() ? m.captured(0) : QLatin1Char('%') + m.captured(1));
    found.sort();
    return found;
}

namespace {

struct Message {
    QString source;
    QString type;             // the translation's type attribute: "", "unfinished", "vanished"…
    bool translated = false;  // a <translation> element was there
    QStringList translations; // its text, or each numerus form's
};

// The three values go in by one call of arg: with chained calls a later value would land in a "%1"
// that belongs to the source.
QString fault(const QString& context, const Message& m, const QString& why) {
    return QStringLiteral("%1: \"%2\": %3").arg(context, m.source, why);
}

// The order counts. Messages marked as gone leave first, as they may be empty; an unfinished one
// without text is reported as having no translation, and placeholders are compared last.
void check(const QString& context, const Message& m, QStringList& faults) {
    if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
        return;
    if (!m.translated || m.translations.isEmpty() ||
        std::any_of(m.translations.begin(), m.translations.end(),
                    [](const QString& t) { return t.isEmpty(); })) {
        faults << fault(context, m, QStringLiteral("no translation"));
        return;
    }
    if (m.type == QLatin1String("unfinished")) {
        faults << fault(context, m, QStringLiteral("translation unfinished"));
        return;
    }
    const QStringList wanted = placeholders_of(m.source);
    for (const QString& translation : m.translations)
        if (placeholders_of(translation) != wanted)
            faults << fault(context, m,
                            QStringLiteral("placeholders %1 in the source, %2 in \"%3\"")
                                .arg(wanted.join(QLatin1Char(' ')),
                                     placeholders_of(translation).join(QLatin1Char(' ')),
                                     translation));
}

} // namespace

QStringList translation_faults(const QByteArray& ts_contents) {
    QStringList faults;
    QXmlStreamReader xml(ts_contents);
    QString context;
    Message message;
    bool in_message = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name") && !in_message) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                message = Message();
                in_message = true;
            } else if (name == QLatin1String("source") && in_message) {
                message.source = xml.readElementText();
            } else if (name == QLatin1String("translation") && in_message) {
                message.translated = true;
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // Either text, or one <numerusform> per plural form.
                QString text;
                // Read by hand because readElementText raises an error at a child element such as
                // numerusform.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isCharacters())
                        text += xml.text();
                    else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                        message.translations << xml.readElementText();
                    else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                        break;
                }
                // With plural forms the text is just the white space around them and is dropped.
                // Otherwise it is added even when empty, and check reports it.
                if (message.translations.isEmpty())
                    message.translations << text;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            check(context, message, faults);
            in_message = false;
        }
    }
    // atEnd is also true after an error, so both loops stop on a broken or cut-off file and the
    // error must be asked for here.
    if (xml.hasError())
        faults << QStringLiteral("unreadable translation file: %1 (line %2)")
                      .arg(xml.errorString())
                      .arg(xml.lineNumber());
    return faults;
}

} // namespace soffiora::test
