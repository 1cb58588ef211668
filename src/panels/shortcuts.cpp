/*
 * Keeps one static table that ties each window command to its keys and its description, and
 * derives the tooltip and list texts from it. Lookups by command scan that table, so a changed key
 * reaches the tooltips and the list together. Descriptions are stored untranslated and translated
 * whenever the list is built. The mnemonic helper stands apart and works on the text alone.
 */
#include "panels/shortcuts.h"

#include <QCoreApplication>
#include <QStringList>

namespace soffiora {

const std::vector<ShortcutRow>& window_shortcuts() {
    // Built once, at the first call, so a translation made here would freeze the language;
    // QT_TRANSLATE_NOOP only marks the text for extraction.
    static const std::vector<ShortcutRow> rows{
        {WindowCommand::info, QKeySequence(Qt::Key_F1),
         QT_TRANSLATE_NOOP("Shortcuts", "apre le informazioni")},
        {WindowCommand::search, QKeySequence(Qt::CTRL | Qt::Key_F),
         QT_TRANSLATE_NOOP("Shortcuts", "va al campo di ricerca delle località")},
        {WindowCommand::export_pdf, QKeySequence(Qt::CTRL | Qt::Key_E),
         QT_TRANSLATE_NOOP("Shortcuts", "esporta il report PDF del risultato mostrato")},
        {WindowCommand::export_csv, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
         QT_TRANSLATE_NOOP("Shortcuts", "esporta il CSV del risultato mostrato")},
        {WindowCommand::ranking, QKeySequence(Qt::CTRL | Qt::Key_R),
         QT_TRANSLATE_NOOP("Shortcuts", "apre la classifica delle località")},
        {WindowCommand::compare, QKeySequence(Qt::CTRL | Qt::Key_K),
         QT_TRANSLATE_NOOP("Shortcuts", "aggiunge la località mostrata al confronto")},
        {WindowCommand::copy_cells, QKeySequence(QKeySequence::Copy),
         QT_TRANSLATE_NOOP("Shortcuts",
                           "nella tabella mensile, copia le celle scelte (tutte se nessuna) "
                           "con le intestazioni")},
        {WindowCommand::quit, QKeySequence(Qt::CTRL | Qt::Key_Q),
         QT_TRANSLATE_NOOP("Shortcuts", "esce dal programma")},
    };
    return rows;
}

QKeySequence shortcut_keys(WindowCommand command) {
    for (const ShortcutRow& row : window_shortcuts())
        if (row.command == command)
            return row.keys;
    // A command without a row gets an empty sequence, whose text is empty too.
    return {};
}

QString shortcut_text(WindowCommand command) {
    return shortcut_keys(command).toString(QKeySequence::PortableText);
}

QString with_shortcut(const QString& tip, WindowCommand command) {
    // Both values go in one arg() call, so a "%1" or "%2" inside the tip is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(tip, shortcut_text(command));
}

QString shortcut_list_text() {
    QStringList lines;
    for (const ShortcutRow& row : window_shortcuts())
        lines.append(QStringLiteral("%1: %2").arg(
            row.keys.toString(QKeySequence::PortableText),
            QCoreApplication::translate("Shortcuts", row.description)));
    // Mnemonics belong to no table row, so their line is added by hand.
    lines.append(QCoreApplication::translate(
        "Shortcuts", "Alt e la lettera sottolineata: il pulsante o il campo"));
    return lines.join(QLatin1Char('\n'));
}

QString without_mnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // "A && B" gives "A & B": the increment consumes the second marker, which would
            // otherwise be read as a new one. A single marker, even at the end, is dropped.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                out.append(text[++i]);
            continue;
        }
        out.append(text[i]);
    }
    return out;
}

} // namespace soffiora
