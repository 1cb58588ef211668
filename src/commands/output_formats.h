#pragma once
// The output formats, one row each: the name --format takes, what --help says of it, whether it
// goes only to a file, what a file of it starts with, the window's export of it (the save
// dialog's title, file filter and proposed name, the messages) and its writers. --format, --help,
// the command line's delivery and the window's export buttons all read this table: a new format
// is one row and its writers.

#include "estimate/report_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace soffiora {

struct Comparison;
struct RankedPlace;

enum class OutputFormat { text, json, csv, pdf };
// What a format is asked to write: one place's estimate, the ranking, a comparison of places.
enum class FormatUse { estimate, rank, compare };

// The window's export button for a format: its save dialog and what it says afterwards.
struct WindowExport {
    QString title = {};      // the save dialog's title
    QString filter = {};     // the save dialog's file filter
    QString name_start = {}; // the proposed file name, before the place ("Report_")
    QString saved = {};      // %1: the file saved
    QString failed = {};     // %1: why not
};

struct OutputFormatRow {
    OutputFormat format = OutputFormat::text;
    QString name = {};      // --format's value: "text", "json", "csv", "pdf"
    QString extension = {}; // its files' names end so: ".pdf"
    // What --help says of a format --rank does not write, after its name.
    QString help = {};
    bool file_only = false;     // never on the standard output: --output is needed
    bool painted = false;       // made by painting: needs a QGuiApplication (its fonts), no widget
    QByteArray file_start = {}; // what a file of it starts with (the CSV's byte-order mark)
    std::optional<WindowExport> window = {}; // absent: the window does not export it
    // One place's estimate, as the standard output shows it; empty when it could not be made,
    // which `not_made` says.
    QByteArray (*estimate)(const ReportData&) = nullptr;
    QString not_made = {};
    // The ranking; null for a format --rank does not write.
    QString (*rank)(const std::vector<RankedPlace>&, int kw) = nullptr;
    // The comparison of places; null for a format --compare does not write.
    QByteArray (*compare)(const Comparison&) = nullptr;
};

// Every format, in the order --help and the messages name them; the first is the default.
std::span<const OutputFormatRow> output_formats();
const OutputFormatRow& output_format(OutputFormat format);
// The format a --format value names: its name, in any case and with blanks around.
std::optional<OutputFormat> parse_format(const QString& text);
// Whether a format writes what it is asked for.
bool format_writes(const OutputFormatRow& row, FormatUse use);
// The names, Italian style ("text, json, csv o pdf") of the formats that write it.
QString format_names(FormatUse use);

// What --help says of --format (the formats, those of --estimate alone, the default) and what
// it adds to --output ("necessario con pdf"), unwrapped.
QString format_option_help();
QString output_option_note();

// The name the window's save dialog proposes: "Report_{city} ({province}).pdf" for the report,
// "Stima_{city} ({province}).csv" for the figures, e.g. "Report_Roma (RM).pdf" or, online,
// "Stima_Sydney (Australia).csv". Characters that some file system refuses
// (/ \ : * ? " < > | and control characters) become '_'.
QString report_file_name(const ReportData& data, OutputFormat format);

// Writes one place's estimate in a format to a file named as the window has it: the format's
// start, then its bytes, whole or not at all (write_file_atomically). Returns the failure's
// message (the format's `not_made` when it could not be made), or "" on success.
QString write_estimate_file(const ReportData& data, OutputFormat format, const QString& path);

} // namespace soffiora
