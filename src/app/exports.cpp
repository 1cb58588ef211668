// Handing the shown result on: the one-page PDF report and the CSV, written through the save
// dialog. Both write what the window shows, kept as one ReportData by show_result(). While no
// result is shown, nothing can be handed on and what is still drawn is faded.
#include "app/dialogs.h"
#include "app/services.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"
#include "charts/enlarged_view.h"
#include "commands/report_export.h"

#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <initializer_list>

namespace soffiora {

namespace {
// What paints a part's picture: a table's or a canvas's viewport (an effect on the scroll area
// itself would reach its frame only), or the part itself.
QWidget* picture_of(const QWidget* part) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(part))
        return area->viewport();
    return const_cast<QWidget*>(part);
}
} // namespace

void set_faded(QWidget* part, bool faded) {
    if (!part)
        return;
    QWidget* picture = picture_of(part);
    if (!faded) {
        picture->setGraphicsEffect(nullptr);
        return;
    }
    if (qobject_cast<QGraphicsOpacityEffect*>(picture->graphicsEffect()))
        return;
    auto* effect = new QGraphicsOpacityEffect(picture);
    effect->setOpacity(FADED_OPACITY);
    picture->setGraphicsEffect(effect);
}

bool is_faded(const QWidget* part) {
    const QWidget* picture = part ? picture_of(part) : nullptr;
    const auto* effect =
        picture ? qobject_cast<QGraphicsOpacityEffect*>(picture->graphicsEffect()) : nullptr;
    return effect && effect->isEnabled() && effect->opacity() < 1.0;
}

void WindProductionTool::set_exportable_result(std::optional<ReportData> result) {
    exportable = std::move(result);
    const bool shown = exportable.has_value();
    for (QPushButton* button : {w.export_pdf_button, w.export_csv_button, w.copy_data_button,
                                w.save_chart_button, w.save_rose_button, w.save_solar_button})
        if (button)
            button->setEnabled(shown);
    // What still shows belongs to other inputs: kept as a picture, faded so that it cannot be
    // taken for a result.
    for (QWidget* part :
         std::initializer_list<QWidget*>{w.details_label, w.wind_table, w.wind_chart_canvas,
                                         w.rose_canvas, w.solar_chart_canvas})
        set_faded(part, !shown);
    if (enlarged_part && enlarged_part->active())
        set_faded(enlarged_part->component(), !shown);
    if (!shown) {
        vals.pv_details_text.set(QString());
        vals.pv_result_text.set(SOLAR_WAITING_TEXT);
    }
}

namespace {

// What sets the two exports apart.
struct ExportKind {
    QString title, extension, filter, saved, failed;
    QString (*write)(const ReportData&, const QString&);
};

const ExportKind PDF_EXPORT{QStringLiteral("Salva report PDF"),
                            QStringLiteral(".pdf"),
                            QStringLiteral("Documento PDF (*.pdf)"),
                            QStringLiteral("Report salvato con successo!"),
                            QStringLiteral("Impossibile salvare il report: %1"),
                            write_report_pdf};
const ExportKind CSV_EXPORT{QStringLiteral("Salva dati CSV"),
                            QStringLiteral(".csv"),
                            QStringLiteral("File CSV (*.csv)"),
                            QStringLiteral("File CSV salvato con successo!"),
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
        show_message(parent, MessageKind::information, QStringLiteral("Salvato"), kind.saved);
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
