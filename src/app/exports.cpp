// Handing the shown result on: the one-page PDF report and the CSV, written through the save
// dialog. Both write what the window shows, kept as one ReportData by show_result(). While no
// result is shown, nothing can be handed on and what is still drawn is faded.
#include "app/services.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "commands/output_formats.h"
#include "panels/dialogs.h"

#include <QDir>

namespace soffiora {

namespace {

// Asks where to save the result in a format the window exports (its row of the table of output
// formats) and writes it, saying how that went; a cancel says nothing.
void export_result(QWidget* parent, const ReportData& data, OutputFormat format) {
    const OutputFormatRow& row = output_format(format);
    const WindowExport& kind = *row.window;
    const QString path = ask_save_file_name(parent, kind.title, report_file_name(data, format),
                                            row.extension, kind.filter);
    if (path.isEmpty())
        return;
    const QString error = write_estimate_file(data, format, path);
    if (error.isEmpty()) {
        remember_export_folder(path);
        show_saved_message(parent, WindProductionTool::tr("Salvato"),
                           kind.saved.arg(QDir::toNativeSeparators(path)), path);
    } else
        show_message(parent, MessageKind::error, WindProductionTool::tr("Errore"),
                     kind.failed.arg(error));
}

} // namespace

// Each works on a copy: a result that lands while the dialog is open does not change what was
// asked for.
void WindProductionTool::export_report_pdf() {
    if (exportable)
        export_result(this, ReportData(*exportable), OutputFormat::pdf);
}

void WindProductionTool::export_csv() {
    if (exportable)
        export_result(this, ReportData(*exportable), OutputFormat::csv);
}

} // namespace soffiora
