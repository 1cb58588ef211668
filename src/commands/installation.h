#pragma once
// The program as an installed desktop application: its identity (the names the desktop and
// QStandardPaths know it by) and where its shipped files are.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace soffiora {

// One reverse-DNS id for the desktop entry, the icon, the metainfo file and the running
// window, so that desktops match the window to its menu entry.
inline const QString APPLICATION_ID = QStringLiteral("it.orlume.Soffiora");
// The per-user folders become ~/.cache/orlume/soffiora and ~/.local/share/orlume/soffiora.
inline const QString ORGANIZATION_NAME = QStringLiteral("orlume");
inline const QString APPLICATION_NAME = QStringLiteral("soffiora");

// The program's version, "0.7": the project's, the one number --version, the information
// dialog, the package and the desktop know.
QString program_version();
// The program's name and version as the information dialog shows them ("Versione Beta 0.7").
inline const QString INFO_HEADING = QStringLiteral("Orlume Soffiora");
QString info_version();

// Where the shipped files lie relative to the executable once installed (bin/ beside share/).
inline const QString INSTALLED_DATA_FOLDER = QStringLiteral("../share/soffiora");
// A file every data folder holds: how a folder is recognised as one.
inline const QString DATA_FOLDER_MARKER = QStringLiteral("comuni_italia.csv");

// Organisation, application name, version and desktop file name. Needs no application
// object: call it before making one, so QStandardPaths gives the program's own folders.
void set_application_identity(const QString& version);

// The folder of the shipped, read-only files: the executable's own folder when they lie beside
// it (a build folder), else ../share/soffiora relative to it when that holds them (installed),
// else the executable's own folder (whatever is there is read, missing files fall back as
// usual). An absolute, clean path.
QString find_data_folder(const QString& executable_folder);

// Speaks Italian (apply_language), with Qt's own Italian translations (Debian's
// qt6-translations-l10n), so the standard dialogs and the message boxes' buttons read "Salva",
// "Annulla", "Cerca in:" like the rest of the program. The translators belong to the
// application. Returns whether Qt's were found; without them the dialogs stay in English and
// nothing else changes.
bool install_qt_translations(QCoreApplication& app);

// The families that stand in for "Segoe UI", the font the interface, the charts and the report
// ask for, in the order their glyphs are tried: Open Sans for text, Noto Color Emoji for
// pictographs ("🌙"), Symbola for the symbols Open Sans lacks ("●"), DejaVu Sans for anything
// else.
inline const QStringList SEGOE_UI_STAND_INS = {
    QStringLiteral("Open Sans"), QStringLiteral("Noto Color Emoji"), QStringLiteral("Symbola"),
    QStringLiteral("DejaVu Sans")};

// Registers every font file of <program_folder>/fonts with the application and makes the
// stand-ins replace "Segoe UI". Needs a QGuiApplication (no widget: the command line's PDF report
// calls it too); call it on the GUI thread before anything is drawn. Returns the families it
// registered (a missing folder gives none, and the program then uses whatever the system
// offers).
QStringList install_fonts(const QString& program_folder);

} // namespace soffiora
