// The check that keeps the translation complete finds each kind of fault, and nothing in a
// complete file.
#include "translations/ts_check.h"

#include <gtest/gtest.h>

namespace soffiora::test {
namespace {

// A whole translation file with one context, Ctx, around the given messages; a message's fault
// must therefore begin with that name.
QByteArray ts_of(const QString& messages) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                           "<TS version=\"2.1\" language=\"en\" sourcelanguage=\"it\">\n"
                           "<context>\n    <name>Ctx</name>\n") +
            messages + QStringLiteral("</context>\n</TS>\n"))
        .toUtf8();
}

// Both values go in at once, so a "%1" in the source is not taken for the translation's place. The
// translation is passed as a whole element, which lets a case leave it out or give it a type.
// Nothing is escaped, so the texts must be valid XML.
QString message(const QString& source, const QString& translation) {
    return QStringLiteral("<message>\n<source>%1</source>\n%2\n</message>\n").arg(source, translation);
}

// The complete case holds what must pass: placeholders in another order, %L1 answered by %1, and
// messages marked as gone, one of them empty. The other cases expect one fault each.
TEST(TranslationCheck, FindsEachFaultAndPassesACompleteFile) {
    const struct {
        const char* name;
        QString messages;
        QStringList faults; // each fault's reason, in order
    } cases[] = {
        {"complete",
         message("Località", "<translation>Place</translation>") +
             message("%1 kWh/anno da %2", "<translation>%1 kWh/year from %2</translation>") +
             message("{luogo} e %L1", "<translation>%1 and {luogo}</translation>") +
             message("gone", "<translation type=\"vanished\">x</translation>") +
             message("old", "<translation type=\"obsolete\"></translation>"),
         {}},
        {"missing", message("Località", "<translation></translation>"), {"no translation"}},
        {"unfinished with text", message("Località", "<translation type=\"unfinished\">Place</translation>"),
         {"translation unfinished"}},
        {"unfinished empty", message("Località", "<translation type=\"unfinished\"></translation>"),
         {"no translation"}},
        {"no element", message("Località", ""), {"no translation"}},
        {"placeholder lost", message("%1 kWh", "<translation>kWh</translation>"),
         {"placeholders %1 in the source,  in \"kWh\""}},
        {"placeholder renumbered", message("%1 di %2", "<translation>%1 of %3</translation>"),
         {"placeholders %1 %2 in the source, %1 %3 in \"%1 of %3\""}},
        {"named placeholder renamed", message("{nome}", "<translation>{name}</translation>"),
         {"placeholders {nome} in the source, {name} in \"{name}\""}},
        {"numerus form missing",
         message("%n località", "<translation><numerusform>%n place</numerusform>"
                                "<numerusform></numerusform></translation>"),
         {"no translation"}},
    };
    for (const auto& c : cases) {
        const QStringList faults = translation_faults(ts_of(c.messages));
        // Must stop here on a mismatch: the loop below indexes both lists together.
        ASSERT_EQ(faults.size(), c.faults.size()) << c.name << ": " << faults.join('\n').toStdString();
        for (qsizetype i = 0; i < faults.size(); ++i)
            EXPECT_TRUE(faults[i].startsWith(QStringLiteral("Ctx: \"")) &&
                        faults[i].endsWith(c.faults[i]))
                << c.name << ": " << faults[i].toStdString();
    }
}

// The XML ends with its elements still open. It holds no message, so the fault can come only from
// the reader's own error.
TEST(TranslationCheck, AnUnreadableFileIsAFault) {
    EXPECT_FALSE(translation_faults("<TS><context><name>x</name>").isEmpty());
}

} // namespace
} // namespace soffiora::test
