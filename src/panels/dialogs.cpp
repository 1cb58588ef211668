/*
 * Shows the message boxes and the save dialog, each function first checking for a replacement and
 * running the real dialog only if none is set. The replacements are std::function objects in
 * function-local statics, shared by the whole program and kept until set again. The export folder
 * memory works alike: save_dialog_folder reads it and remember_saved_file writes it.
 * ask_save_file_name does not remember the chosen name, so its caller must call
 * remember_saved_file once the file is written.
 */
#include "panels/dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace soffiora {
namespace {
// Returns a reference so that set_message_hook can assign through it. The object starts empty,
// which tests as false; the accessors below work the same way.
MessageHook& message_hook() {
    static MessageHook hook;
    return hook;
}
SaveDialogHook& save_hook() {
    static SaveDialogHook hook;
    return hook;
}
SavedAnswerHook& saved_answer_hook() {
    static SavedAnswerHook hook;
    return hook;
}
FolderOpener& folder_opener() {
    static FolderOpener opener;
    return opener;
}
} // namespace

void show_message(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
    if (message_hook()) {
        message_hook()({kind, title, text});
        return;
    }
    switch (kind) {
    case MessageKind::information:
        QMessageBox::information(parent, title, text);
        break;
    case MessageKind::warning:
        QMessageBox::warning(parent, title, text);
        break;
    case MessageKind::error:
        QMessageBox::critical(parent, title, text);
        break;
    }
}

void set_message_hook(MessageHook hook) {
    message_hook() = std::move(hook);
}

bool show_saved_message(QWidget* parent, const QString& title, const QString& text,
                        const QString& path) {
    // The folder part of the path: "/tmp/a/rosa.pdf" gives "/tmp/a".
    const QString folder = QFileInfo(path).absolutePath();
    bool open = false;
    const MessageRecord record{MessageKind::information, title, text, true};
    if (message_hook()) {
        message_hook()(record);
        // Checked before the call because calling an empty std::function throws; unset counts as
        // declining.
        open = saved_answer_hook() && saved_answer_hook()(record);
    } else {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
        QPushButton* open_button = box.addButton(
            QCoreApplication::translate("Dialogs", "Apri cartella"), QMessageBox::ActionRole);
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        box.setDefaultButton(ok);
        // Escape or closing the window then counts as Ok, so only a click on the other button
        // opens the folder.
        box.setEscapeButton(ok);
        box.exec();
        open = box.clickedButton() == open_button;
    }
    if (!open)
        return false;
    if (folder_opener())
        return folder_opener()(folder);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void set_saved_answer_hook(SavedAnswerHook hook) {
    saved_answer_hook() = std::move(hook);
}

void set_folder_opener(FolderOpener opener) {
    folder_opener() = std::move(opener);
}

namespace {
ExportFolderMemory& export_folder_memory() {
    static ExportFolderMemory memory;
    return memory;
}
} // namespace

void set_export_folder_memory(ExportFolderMemory memory) {
    export_folder_memory() = std::move(memory);
}

void remember_saved_file(const QString& path) {
    // Each member may be empty on its own, so each is tested where it is used.
    if (export_folder_memory().remember)
        export_folder_memory().remember(path);
}

QString save_dialog_folder() {
    const auto& last_folder = export_folder_memory().last_folder;
    const QString last = last_folder ? last_folder() : QString();
    if (!last.isEmpty())
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation can name a folder that does not exist yet, hence the isDir check.
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

QString ask_save_file_name(QWidget* parent, const QString& title, const QString& default_name,
                           const QString& default_suffix, const QString& filter) {
    // Built before the hook is tested, so a replacement sees the same values the real dialog would
    // get.
    const SaveRequest request{title, save_dialog_folder(), default_name, default_suffix, filter};
    if (save_hook())
        return save_hook()(request);
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(request.folder);
    // A typed "rosa" with suffix "pdf" comes back as "rosa.pdf".
    dialog.setDefaultSuffix(request.default_suffix);
    dialog.setNameFilter(request.filter);
    dialog.selectFile(request.default_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void set_save_dialog_hook(SaveDialogHook hook) {
    save_hook() = std::move(hook);
}

} // namespace soffiora
