/*
 * Turns raw source bytes into checked tables and numbers, and values back into text for output
 * files. On the way in, bytes can be converted to UTF-8, split by parse_csv into a header and rows
 * of equal width, looked up by column name and read as numbers. On the way out, format_fixed,
 * csv_cell and json_string build pieces of text, and write_file stores the finished bytes. The
 * functions share no state; what ties them together is fail, which ends the process, so no return
 * value ever signals an error.
 */
#include "build_data/text_io.h"

#include <QFile>
#include <QSaveFile>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace soffiora::datatool {

// std::exit does not unwind the stack: destructors of the callers' local objects do not run, and
// nothing after a call to fail is reached.
void fail(const QString& message) {
    std::fprintf(stderr, "soffiora_build_data: %s\n", message.toUtf8().constData());
    std::exit(1);
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

QByteArray utf8_from_windows_1252(const QByteArray& bytes, const QString& path) {
    const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
    if (converter == reinterpret_cast<iconv_t>(-1))
        fail(QStringLiteral("this system cannot convert from Windows-1252"));
    // iconv takes a non-const input pointer, so it works on a copy. It advances both pointers and
    // lowers both counts as it goes; after an error in_at rests on the offending byte, which gives
    // the message its value and offset.
    QByteArray in = bytes;
    // Every Windows-1252 byte is at most three bytes of UTF-8.
    QByteArray out(3 * bytes.size() + 1, '\0');
    char* in_at = in.data();
    std::size_t in_left = static_cast<std::size_t>(in.size());
    char* out_at = out.data();
    std::size_t out_left = static_cast<std::size_t>(out.size());
    const std::size_t converted = iconv(converter, &in_at, &in_left, &out_at, &out_left);
    // Saved at once, because iconv_close may overwrite errno.
    const int error = errno;
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1))
        fail(QStringLiteral("%1: byte 0x%2 at offset %3 is not Windows-1252 (%4)")
                 .arg(path)
                 .arg(static_cast<unsigned char>(*in_at), 2, 16, QLatin1Char('0'))
                 .arg(in_at - in.data())
                 .arg(QString::fromLocal8Bit(std::strerror(error))));
    // out_left counts the unused bytes. Five input bytes "caffè" get a 16-byte buffer and fill 6,
    // so 10 are left over and the text is cut to 6.
    out.truncate(out.size() - static_cast<qsizetype>(out_left));
    return out;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The order matters: commit is what replaces the target, and it runs only after the whole
    // content was accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

// Names are compared byte for byte, and the first of two equal header cells wins.
std::size_t CsvTable::column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name)
            return i;
    fail(QStringLiteral("column %1 is missing").arg(QString::fromUtf8(name.data(), name.size())));
}

CsvTable parse_csv(std::string_view text, char delimiter) {
    // A byte order mark left in place would become part of the first header name, and column would
    // not find it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string cell;
    bool quoted = false;
    bool cell_started = false;
    auto end_cell = [&] {
        record.push_back(std::move(cell));
        cell.clear();
        cell_started = false;
    };
    // A blank line has no started cell and an empty record, so it adds no row.
    auto end_record = [&] {
        if (cell_started || !record.empty())
            end_cell();
        if (!record.empty())
            records.push_back(std::move(record));
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes, delimiters and line breaks are plain text, and a doubled quote yields
        // one.
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"' && !cell_started) {
            quoted = true;
            cell_started = true;
        } else if (c == delimiter) {
            end_cell();
            cell_started = true; // a trailing delimiter still makes an (empty) last cell
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            end_record();
        } else {
            cell += c;
            cell_started = true;
        }
    }
    if (quoted)
        fail(QStringLiteral("a quoted cell is not closed"));
    // Closes a last line that has no line break; after a final line break it does nothing.
    end_record();
    if (records.empty())
        fail(QStringLiteral("the table has no header"));
    CsvTable table;
    table.header = std::move(records.front());
    records.erase(records.begin());
    // Equal widths let callers index any row with a result of column. The row number counts
    // records with the header as 1, so skipped blank lines are not in it.
    for (std::size_t r = 0; r < records.size(); ++r)
        if (records[r].size() != table.header.size())
            fail(QStringLiteral("row %1 has %2 cells, the header %3")
                     .arg(r + 2)
                     .arg(records[r].size())
                     .arg(table.header.size()));
    table.rows = std::move(records);
    return table;
}

double to_double(const std::string& cell, const QString& what) {
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    // The empty cell needs its own test: strtod consumes nothing there, so end would match the
    // cell's end. "12 km" fails because end stops early, and "1e999" because it overflows to
    // infinity.
    if (cell.empty() || end != cell.c_str() + cell.size() || !std::isfinite(value))
        fail(QStringLiteral("%1: \"%2\" is not a number").arg(what, QString::fromStdString(cell)));
    return value;
}

std::string format_fixed(double value, int decimals, bool trim) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Ties go to even under the default rounding mode: 0.125 with two decimals becomes 12.5, then
    // 12, and prints as "0.12".
    const long long scaled = std::llrint(std::nearbyint(value * static_cast<double>(scale)));
    // Negating in unsigned arithmetic stays defined even for the lowest long long.
    const unsigned long long magnitude =
        scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled) : scaled;
    std::string text = std::to_string(magnitude / scale);
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        // Restores the leading zeros lost by the remainder: 3.05 gives 305, whose remainder 5
        // becomes "05".
        fraction.insert(0, decimals - fraction.size(), '0');
        // If all digits are zeros the fraction ends up empty and the point is left out too: 2.50
        // gives "2.5", 2.00 gives "2".
        if (trim)
            fraction.erase(fraction.find_last_not_of('0') + 1);
        if (!fraction.empty())
            text += '.' + fraction;
    }
    // The sign comes from the rounded number, so -0.04 with one decimal prints "0.0", not "-0.0".
    if (scaled < 0)
        text.insert(0, 1, '-');
    return text;
}

void require_no_control_character(std::string_view text) {
    const auto is_control = [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    };
    // Decoded first, since bytes 0x80 to 0x9F also occur inside ordinary letters: "È" is C3 88 in
    // UTF-8.
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (std::none_of(decoded.begin(), decoded.end(), is_control))
        return;
    // Shown with each control character spelt out: printed as it is, it would be invisible.
    QString shown;
    for (const QChar c : decoded)
        shown += is_control(c)
                     ? QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16)
                                                        .toUpper()
                                                        .rightJustified(4, QLatin1Char('0')))
                     : QString(c);
    fail(QStringLiteral("the text \"%1\" holds a control character").arg(shown));
}

std::string csv_cell(std::string_view text, char delimiter) {
    require_no_control_character(text);
    // Line breaks need no test here, as the control character check has already refused them.
    if (text.find_first_of(std::string{delimiter, '"'}) == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string json_string(std::string_view text) {
    require_no_control_character(text);
    std::string out = "\"";
    // Only quotes and backslashes are left to escape; the control characters JSON forbids in a
    // string were refused above.
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace soffiora::datatool
