// Handing the shown result on: the one-page PDF report and the CSV, written through the save
// dialog. Both write what the window shows, kept as one ReportData by show_result(). While no
// result is shown, nothing can be handed on and what is still drawn is faded.
#include "app/services.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "commands/report_export.h"
#include "panels/dialogs.h"

#include <QDir>

namespace soffiora {

namespace {

// What sets the two exports apart.
struct ExportKind {
    QString title, extension, filter;
    QString saved;  // %1: the file saved
    QString failed; // %1: why not
    QString (*write)(const ReportData&, const QString&);
};

const ExportKind PDF_EXPORT{QStringLiteral("Salva report PDF"),
                            QStringLiteral(".pdf"),
                            QStringLiteral("Documento PDF (*.pdf)"),
                            QStringLiteral("Report salvato con successo: %1"),
                            QStringLiteral("Impossibile salvare il report: %1"),
                            write_report_pdf};
const ExportKind CSV_EXPORT{QStringLiteral("Salva dati CSV"),
                            QStringLiteral(".csv"),
                            QStringLiteral("File CSV (*.csv)"),
                            QStringLiteral("File CSV salvato con successo: %1"),
                            QStringLiteral("Impossibile salvare il file CSV: %1"),
                            write_estimate_csv};

// Asks where to save the result and writes it, saying how that went; a cancel says nothing.
void export_result(QWidget* parent, const ReportData& data, const ExportKind& kind) {
    const QString path = ask_save_file_name(
        parent, kind.title, report_file_name(data, kind.extension), kind.extension, kind.filter);
    if (path.isEmpty())
        return;
    const QString error = kind.write(data, path);
    if (error.isEmpty()) {
        remember_export_folder(path);
        show_saved_message(parent, QStringLiteral("Salvato"),
                           kind.saved.arg(QDir::toNativeSeparators(path)), path);
    } else
        show_message(parent, MessageKind::error, QStringLiteral("Errore"), kind.failed.arg(error));
}

} // namespace

// Each works on a copy: a result that lands while the dialog is open does not change what was
// asked for.
void WindProductionTool::export_report_pdf() {
    if (exportable)
        export_result(this, ReportData(*exportable), PDF_EXPORT);
}

void WindProductionTool::export_csv() {
    if (exportable)
        export_result(this, ReportData(*exportable), CSV_EXPORT);
}

} // namespace soffiora
