// Handing the shown result on: the one-page PDF report and the CSV, written through the save
// dialog. Both write what the window shows, kept as one ReportData by show_result().
#include "app/dialogs.h"
#include "app/wind_production_tool.h"

#include <QPushButton>

namespace soffiora {

void WindProductionTool::set_exportable_result(std::optional<ReportData> result) {
    exportable = std::move(result);
    for (QPushButton* button : {w.export_pdf_button, w.export_csv_button})
        if (button)
            button->setEnabled(exportable.has_value());
}

void WindProductionTool::export_report_pdf() {
    if (!exportable)
        return;
    // A copy: a result that lands while the dialog is open does not change what was asked for.
    const ReportData data = *exportable;
    const QString path = ask_save_file_name(this, report_file_name(data, QStringLiteral(".pdf")),
                                            QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const QString error = write_report_pdf(data, path);
    if (error.isEmpty())
        show_message(this, MessageKind::information, QStringLiteral("Salvato"),
                     QStringLiteral("Report salvato con successo!"));
    else
        show_message(this, MessageKind::error, QStringLiteral("Errore"),
                     QStringLiteral("Impossibile salvare il report: %1").arg(error));
}

void WindProductionTool::export_csv() {
    if (!exportable)
        return;
    const ReportData data = *exportable;
    const QString path =
        ask_save_file_name(this, report_file_name(data, QStringLiteral(".csv")),
                           QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const QString error = write_estimate_csv(data, path);
    if (error.isEmpty())
        show_message(this, MessageKind::information, QStringLiteral("Salvato"),
                     QStringLiteral("File CSV salvato con successo!"));
    else
        show_message(this, MessageKind::error, QStringLiteral("Errore"),
                     QStringLiteral("Impossibile salvare il file CSV: %1").arg(error));
}

} // namespace soffiora
