#pragma once
// What the window remembers between runs, in the program's own settings file
// (soffiora.conf in the user's configuration folder for the program), read when needed and
// written when it changes.

#include <QString>

#include <memory>

class QSettings;

namespace soffiora {

inline const QString SETTINGS_FILE_NAME = QStringLiteral("soffiora.conf");

// The settings file: in the folder set for it, else in QStandardPaths::AppConfigLocation.
QString settings_file();
// Points the settings at another folder (tests); an empty text: the standard one again.
void set_settings_folder(const QString& folder);
std::unique_ptr<QSettings> open_settings();

// The folder of the last file exported (a report, a CSV, a picture) while it still exists;
// empty otherwise.
QString last_export_folder();
// Remembers the folder of a file just written.
void remember_export_folder(const QString& saved_file);

} // namespace soffiora
