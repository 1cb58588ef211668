#include "commands/installation.h"

#include "model/outside_file.h"
#include "session/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace soffiora {

QString program_version() {
    return QStringLiteral(SOFFIORA_VERSION);
}

QString info_version() {
    return QCoreApplication::translate("Installation", "Versione Beta %1").arg(program_version());
}

void set_application_identity(const QString& version) {
    QCoreApplication::setOrganizationName(ORGANIZATION_NAME);
    QCoreApplication::setApplicationName(APPLICATION_NAME);
    QCoreApplication::setApplicationVersion(version);
    QGuiApplication::setDesktopFileName(APPLICATION_ID);
}

bool install_qt_translations(QCoreApplication&) {
    apply_language(Language::italian);
    return qt_translations_installed();
}

QString find_data_folder(const QString& executable_folder) {
    const QDir beside(executable_folder);
    if (QFileInfo::exists(beside.filePath(DATA_FOLDER_MARKER)))
        return QDir::cleanPath(beside.absolutePath());
    // From /x/bin this looks in /x/bin/../share/soffiora, and cleanPath folds the result to
    // /x/share/soffiora.
    const QDir installed(beside.filePath(INSTALLED_DATA_FOLDER));
    if (QFileInfo::exists(installed.filePath(DATA_FOLDER_MARKER)))
        return QDir::cleanPath(installed.absolutePath());
    return QDir::cleanPath(beside.absolutePath());
}

QStringList install_fonts(const QString& program_folder) {
    QStringList families;
    const QDir folder(QDir(program_folder).filePath(QStringLiteral("fonts")));
    // Sorting by name fixes the order of registration, and so the order of the returned families.
    const QStringList files = folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                               QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Read as every outside file is: a pipe or a device among the fonts stalls nothing.
        const FileRead font = read_outside_file(
            QFile::encodeName(folder.filePath(file)).toStdString(), MAX_FONT_FILE_BYTES);
        if (!font.ok)
            continue;
        // QByteArray copies the bytes here, so the registered font does not depend on the buffer
        // of `font`, which dies with this pass of the loop.
        const int id = QFontDatabase::addApplicationFontFromData(
            QByteArray(font.bytes.data.get(), qsizetype(font.bytes.size)));
        if (id < 0)
            continue; // a damaged font file costs its glyphs, nothing more
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families.append(family);
    }
    QFont::removeSubstitutions(QStringLiteral("Segoe UI"));
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"), SEGOE_UI_STAND_INS);
    return families;
}

} // namespace soffiora
