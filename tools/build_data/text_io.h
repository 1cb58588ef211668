#pragma once
// Small text helpers of the data builder: reading the sources, writing outputs byte for byte the
// same on every run, and failing loudly.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soffiora::datatool {

// Stops the builder with a message on the standard error; a half-built data folder must never
// look like a good one.
[[noreturn]] void fail(const QString& message);

QByteArray read_file(const QString& path);
// The UTF-8 text of bytes written in Windows-1252; fails on a byte that code page leaves undefined.
QByteArray utf8_from_windows_1252(const QByteArray& bytes, const QString& path);
// Writes through a temporary file and renames it into place, so an interrupted run leaves the
// previous file intact.
void write_file(const QString& path, const QByteArray& bytes);

// One comma-separated table with its header; quoted cells ("a, b", doubled quotes) are read.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Index of a header cell; fails when the column is missing.
    std::size_t column(std::string_view name) const;
};
CsvTable parse_csv(std::string_view text, char delimiter);

double to_double(const std::string& cell, const QString& what);

// Fixed-point text of a value rounded (ties to even) to the given decimals, computed on whole
// numbers so the digits never depend on the C library's printf. trim drops trailing zeros.
std::string format_fixed(double value, int decimals, bool trim);

// Fails when a text holds a control character (U+0000 to U+001F, U+007F to U+009F): no name has
// one, so it can only be a source read in the wrong code page or a damaged file.
void require_no_control_character(std::string_view text);

// A cell of a semicolon-separated file, quoted only when it must be; fails on a control character.
std::string csv_cell(std::string_view text, char delimiter);

// A JSON string literal: quotes and backslashes escaped, UTF-8 kept as is; fails on a control
// character.
std::string json_string(std::string_view text);

} // namespace soffiora::datatool
