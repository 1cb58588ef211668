// The comparison of places in the window: "Confronta" (and Ctrl+K) and the ranking's "Aggiungi al
// confronto" add a place, the "Confronto" tab shows the ComparisonList and asks it to remove,
// move or recompute places, a compared place can be shown again without a download, the
// comparison's PDF and CSV are written through the save dialog, and the list lasts between runs.
#include "app/comparison_settings.h"
#include "app/settings.h"
#include "app/wind_production_tool.h"
#include "commands/comparison_export.h"
#include "commands/output_formats.h"
#include "estimate/comparison_list.h"
#include "estimate/estimator.h"
#include "online/debug_log.h"
#include "online/online_services.h"
#include "panels/analysis_panel.h"
#include "panels/comparison_view.h"
#include "panels/dialogs.h"
#include "panels/input_panel.h"
#include "panels/notice.h"
#include "panels/place_controller.h"
#include "panels/ranking_dialog.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>

namespace soffiora {

namespace {

// The texts of the comparison's exports, as the other exports word theirs.
struct ComparisonExportTexts {
    Q_DECLARE_TR_FUNCTIONS(ComparisonExport)
};

// The name a comparison's file is proposed under: "Confronto_3_localita_2026-12-18".
QString comparison_file_name(const Comparison& comparison, const QString& extension) {
    return QStringLiteral("Confronto_%1_localita_%2%3")
        .arg(comparison.places.size())
        .arg(QDate::currentDate().toString(Qt::ISODate), extension);
}

// Asks where to save in the format (its extension and filter are its row's) and writes with
// `write`, saying how that went; a cancel says nothing.
void export_comparison(QWidget* parent, const Comparison& comparison, const QString& title,
                       OutputFormat format, QString (*write)(const Comparison&, const QString&)) {
    const OutputFormatRow& row = output_format(format);
    const QString path =
        ask_save_file_name(parent, title, comparison_file_name(comparison, row.extension),
                           row.extension, row.window->filter);
    if (path.isEmpty())
        return;
    const QString error = write(comparison, path);
    if (error.isEmpty()) {
        remember_export_folder(path);
        show_saved_message(parent, ComparisonExportTexts::tr("Salvato"),
                           ComparisonExportTexts::tr("Confronto salvato con successo: %1")
                               .arg(QDir::toNativeSeparators(path)),
                           path);
    } else
        show_message(parent, MessageKind::error, ComparisonExportTexts::tr("Errore"),
                     ComparisonExportTexts::tr("Impossibile salvare il confronto: %1").arg(error));
}

} // namespace

void WindProductionTool::connect_comparison() {
    ComparisonView& view = analysis_part->comparison_view();
    connect(inputs_part, &InputPanel::compare_asked, this, &WindProductionTool::add_to_comparison);
    connect(comparison_part, &ComparisonList::changed, this, [this] {
        show_comparison();
        if (startup_done)
            remember_comparison(comparison_part->places());
    });
    connect(comparison_part, &ComparisonList::message, notice_part,
            [this](const QString& text) { notice_part->show_notice(text, 6000); });
    connect(&view, &ComparisonView::remove_asked, comparison_part, &ComparisonList::remove);
    connect(&view, &ComparisonView::move_asked, comparison_part, &ComparisonList::move);
    connect(&view, &ComparisonView::show_asked, this, &WindProductionTool::show_compared_place);
    connect(&view, &ComparisonView::export_pdf_asked, this,
            &WindProductionTool::export_comparison_pdf);
    connect(&view, &ComparisonView::export_csv_asked, this,
            &WindProductionTool::export_comparison_csv);
    connect(&view, &ComparisonView::apply_asked, this, [this] {
        if (const auto q = parse_quantity(inputs_part->quantity()))
            comparison_part->apply_to_all(inputs_part->turbine_kw(), *q);
    });
    // A turbine size or quantity other than the places' is offered to all of them, in the tab.
    connect(inputs_part, &InputPanel::turbine_kw_changed, this,
            [this] { offer_comparison_inputs(); });
    connect(inputs_part, &InputPanel::quantity_changed, this,
            [this] { offer_comparison_inputs(); });
}

void WindProductionTool::show_comparison() {
    analysis_part->comparison_view().show_comparison(comparison_part->comparison());
    offer_comparison_inputs();
}

void WindProductionTool::offer_comparison_inputs() {
    const int kw = inputs_part->turbine_kw();
    const std::optional<long long> quantity = parse_quantity(inputs_part->quantity());
    const bool differs = quantity && !comparison_part->all_for(kw, *quantity);
    analysis_part->comparison_view().offer_apply(
        differs, differs ? tr("Le località del confronto hanno una turbina o una quantità diversa "
                              "da quelle scelte (%1 × turbina %2 kW).")
                               .arg(*quantity)
                               .arg(kw)
                         : QString());
}

void WindProductionTool::add_to_comparison() {
    if (!exportable)
        return;
    const ReportData shown = *exportable;
    // The place's record as its table has it; an online place whose search has been replaced
    // since keeps what the result says of it.
    const LocationTable& table = shown.online_place ? shared.online_locations : shared.locations;
    const auto found = table.find(shown.label.toStdString());
    LocationData record;
    if (found != table.end())
        record = LocationData(found->second);
    else {
        record.city = shown.city.toStdString();
        record.province = shown.province.toStdString();
        record.region = shown.region.toStdString();
        record.latitude = shown.latitude;
        record.longitude = shown.longitude;
    }
    comparison_part->add_shown(shown, record);
}

void WindProductionTool::add_ranked_place_to_comparison(const QString& label) {
    const auto found = shared.locations.find(label.toStdString());
    if (found == shared.locations.end() || !ranking)
        return;
    const RankingScope& scope = ranking->scope();
    comparison_part->add({label, found->second, false}, {scope.kw, scope.quantity}, nullptr);
}

void WindProductionTool::show_compared_place(int index) {
    if (index < 0 || index >= comparison_part->size())
        return;
    const ComparedPlace place = comparison_part->places()[static_cast<std::size_t>(index)];
    // Its climate is the run's again: the estimate below finds it and sends nothing.
    if (place.climate)
        online_part->keep_climate(place.label, place.record.latitude, place.record.longitude,
                                  *place.climate);
    // The inputs first (they calculate nothing by themselves), then the place, which does.
    inputs_part->set_turbine_kw(place.inputs.kw);
    inputs_part->set_quantity(QString::number(place.inputs.quantity));
    if (place.online_place) {
        // The online places' mode first, then the place listed alone, as a saved one comes back.
        if (!shared.online_places())
            places_part->choose_country(Country::online);
        places_part->restore_online_place(place.label, place.record);
    } else {
        inputs_part->set_data_source(place.inputs.source);
        places_part->choose_table_place(place.label);
    }
}

void WindProductionTool::export_comparison_pdf() {
    if (comparison_part->empty())
        return;
    export_comparison(this, comparison_part->comparison(), tr("Salva confronto PDF"),
                      OutputFormat::pdf, &write_comparison_pdf);
}

void WindProductionTool::export_comparison_csv() {
    if (comparison_part->empty())
        return;
    export_comparison(this, comparison_part->comparison(), tr("Salva confronto CSV"),
                      OutputFormat::csv, &write_comparison_csv);
}

void WindProductionTool::restore_comparison() {
    QString problem;
    const std::vector<ComparedPlace> kept = read_comparison(shared.locations, &problem);
    if (!problem.isEmpty())
        log_msg(debug_log_path(), QStringLiteral("settings"), problem);
    if (!kept.empty())
        comparison_part->restore(kept);
}

} // namespace soffiora
