#pragma once
// The program as an installed desktop application: its identity (the names the desktop and
// QStandardPaths know it by) and where its shipped files are.

#include <QString>

class QCoreApplication;

namespace soffiora {

// One reverse-DNS id for the desktop entry, the icon, the metainfo file and the running
// window, so that desktops match the window to its menu entry.
inline const QString APPLICATION_ID = QStringLiteral("it.orlume.Soffiora");
// The per-user folders become ~/.cache/orlume/soffiora and ~/.local/share/orlume/soffiora.
inline const QString ORGANIZATION_NAME = QStringLiteral("orlume");
inline const QString APPLICATION_NAME = QStringLiteral("soffiora");

// Where the shipped files lie relative to the executable once installed (bin/ beside share/).
// The program's name and version as the information dialog and --version show them.
inline const QString INFO_HEADING = QStringLiteral("Orlume Soffiora");
inline const QString INFO_VERSION = QStringLiteral("Versione Beta 0.7");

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

// Loads Qt's own Italian translations (Debian's qt6-translations-l10n), so the standard
// dialogs and the message boxes' buttons read "Salva", "Annulla", "Cerca in:" like the rest of
// the program. The translator belongs to the application. Returns whether they were found;
// without them the dialogs stay in English and nothing else changes.
bool install_qt_translations(QCoreApplication& app);

} // namespace soffiora
