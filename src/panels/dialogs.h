#pragma once
// Every message box and the save-file dialog go through these functions, so that tests can
// replace them and record what would have been shown.

#include <QString>

#include <functional>

class QWidget;

namespace soffiora {

enum class MessageKind { information, warning, error };

struct MessageRecord {
    MessageKind kind;
    QString title;
    QString text;
    bool offers_folder = false; // a saved file's box with "Apri cartella"
};

// Shows a modal message box (or calls the replacement set by a test).
void show_message(QWidget* parent, MessageKind kind, const QString& title, const QString& text);
using MessageHook = std::function<void(const MessageRecord&)>;
void set_message_hook(MessageHook hook); // empty: real message boxes again

// A file has been saved: an information box that says so and offers to open the folder it went
// to ("Apri cartella", through the desktop's default handler). Returns whether the folder was
// opened.
bool show_saved_message(QWidget* parent, const QString& title, const QString& text,
                        const QString& path);
// Tests: what the user answers to that box (true: "Apri cartella"); unset, the box is closed.
using SavedAnswerHook = std::function<bool(const MessageRecord&)>;
void set_saved_answer_hook(SavedAnswerHook hook);
// Opens a folder with the desktop's default handler; tests replace it to see what would open.
using FolderOpener = std::function<bool(const QString& folder)>;
void set_folder_opener(FolderOpener opener); // empty: the desktop's handler again

// Where the last export went, and how the folder of a file just saved is kept: the settings
// that last, handed over by the window at its start. Without them every save dialog starts in
// the pictures folder and nothing is kept.
struct ExportFolderMemory {
    std::function<QString()> last_folder; // "" for none
    std::function<void(const QString& saved_file)> remember;
};
void set_export_folder_memory(ExportFolderMemory memory);
// Keeps the folder of a file just saved, for the next save dialog.
void remember_saved_file(const QString& path);

// Where the save dialog starts: the folder of the last export, else the user's pictures
// folder, or the home folder when there is none yet (a new account).
QString save_dialog_folder();

// What the save dialog is asked: its title, the folder it opens in, the name it proposes,
// the suffix added to a name typed without one and the file type it lists.
struct SaveRequest {
    QString title, folder, default_name, default_suffix, filter;
};
// Asks for a file name to save to, starting in save_dialog_folder(); returns "" when the user
// cancels.
QString ask_save_file_name(QWidget* parent, const QString& title, const QString& default_name,
                           const QString& default_suffix, const QString& filter);
using SaveDialogHook = std::function<QString(const SaveRequest& request)>;
void set_save_dialog_hook(SaveDialogHook hook);

} // namespace soffiora
