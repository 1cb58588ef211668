#include "canvas/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace soffiora {

QStringList install_fonts(const QString& program_folder) {
    QStringList families;
    const QDir folder(QDir(program_folder).filePath(QStringLiteral("fonts")));
    const QStringList files = folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                               QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        if (id < 0)
            continue; // a damaged font file costs its glyphs, nothing more
        // Regular and bold files often share one family name, so a name already listed is skipped.
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families.append(family);
    }
    // insertSubstitutions adds to an existing list, so clearing it first keeps the order the same
    // after a repeated call.
    QFont::removeSubstitutions(QStringLiteral("Segoe UI"));
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"), SEGOE_UI_STAND_INS);
    return families;
}

} // namespace soffiora
