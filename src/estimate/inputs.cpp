/*
 * Turns what the user typed into checked inputs and supplies the translated texts that go with
 * them. A typed number passes through parse_whole_number to read_quantity, which answers with a
 * value or a Problem; parse_quantity and quantity_problem each hand on one half of that answer,
 * and check_inputs joins it to the turbine size and the source. Problem texts and input rows are
 * built through made_in_language, so both follow the program's language.
 */
#include "estimate/inputs.h"

#include "model/production.h"
#include "session/language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct InputsTexts {
    Q_DECLARE_TR_FUNCTIONS(InputsTexts)
};
} // namespace

QString turbine_sizes_text() {
    QStringList sizes;
    for (const int kw : TURBINE_SIZES)
        sizes.append(QString::number(kw));
    // Taking the 3 off leaves 1 and 2 for the commas. takeLast needs a list that is not empty,
    // which the fixed array of sizes guarantees.
    const QString last = sizes.takeLast();
    return InputsTexts::tr("%1 o %2").arg(sizes.join(QStringLiteral(", ")), last);
}

const QString& problem_text(Problem problem) {
    // In the order of Problem.
    const auto& texts = made_in_language([] {
        return std::array<QString, 6>{
            InputsTexts::tr("Inserisci una quantità valida maggiore di zero."),
            InputsTexts::tr("Quantità troppo grande: massimo %1.")
                .arg(QString::fromStdString(format_kwh(double(MAX_EXACT_QUANTITY)))),
            InputsTexts::tr(
                "File dati non trovati.\n"
                "Crea almeno un file CSV con le colonne luogo, provincia, regione, kwh_1kw_annui, "
                "kwh_2kw_annui, kwh_3kw_annui."),
            InputsTexts::tr("File dati vuoto: nessuna località letta.\n"
                            "Il file CSV ha bisogno di una riga per località sotto le colonne "
                            "luogo, provincia, "
                            "regione, kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui."),
            InputsTexts::tr("Seleziona una località valida."),
            InputsTexts::tr("Cerca e seleziona una località online.")};
    });
    // The indexes are written by hand, so a text moved or added in the array needs its case
    // changed here too. no_online_place leaves by break, so the final return gives its text and
    // every path returns something.
    switch (problem) {
    case Problem::bad_quantity:
        return texts[0];
    case Problem::quantity_too_large:
        return texts[1];
    case Problem::no_data:
        return texts[2];
    case Problem::empty_data:
        return texts[3];
    case Problem::invalid_place:
        return texts[4];
    case Problem::no_online_place:
        break;
    }
    return texts[5];
}

std::optional<long long> parse_whole_number(const QString& text) {
    // The text is trimmed before the match, so " +12 " passes, while "", "1.5", "1e3" and "1 000"
    // do not.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok); // fails on more than a long long holds
    if (!ok)
        return std::nullopt;
    return static_cast<long long>(value);
}

std::variant<long long, Problem> read_quantity(const QString& text) {
    // Needs a non-zero digit and allows no minus sign. It is consulted only when parsing failed:
    // "99999999999999999999" overflows 64 bits and becomes quantity_too_large, while
    // "-99999999999999999999" and "abc" become bad_quantity.
    static const QRegularExpression digits(QStringLiteral("^\\+?0*[1-9][0-9]*$"));
    if (const auto value = parse_whole_number(text)) {
        if (*value <= 0)
            return Problem::bad_quantity;
        if (*value > MAX_EXACT_QUANTITY)
            return Problem::quantity_too_large;
        return *value;
    }
    // A positive whole number too long for 64 bits is still a number, only too large.
    return digits.match(text.trimmed()).hasMatch() ? Problem::quantity_too_large
                                                   : Problem::bad_quantity;
}

std::optional<long long> parse_quantity(const QString& text) {
    const auto read = read_quantity(text);
    if (const auto* value = std::get_if<long long>(&read))
        return *value;
    return std::nullopt;
}

std::optional<Problem> quantity_problem(const QString& text) {
    const auto read = read_quantity(text);
    if (const auto* problem = std::get_if<Problem>(&read))
        return *problem;
    return std::nullopt;
}

std::optional<int> parse_kw(const QString& text) {
    const std::optional<long long> kw = parse_whole_number(text);
    // The size is checked as a long long, before the cast, so a huge number cannot wrap into a
    // valid size. "02" gives 2; "4" gives nothing.
    if (kw && is_turbine_size(*kw))
        return static_cast<int>(*kw);
    return std::nullopt;
}

// Only the quantity can produce a Problem here; kw and source are passed on as given.
CheckedInputs check_inputs(int kw, const QString& quantity, DataSource source) {
    const auto read = read_quantity(quantity);
    if (const auto* problem = std::get_if<Problem>(&read))
        return *problem;
    return EstimateInputs{kw, std::get<long long>(read), source};
}

const std::array<InputRow, 3>& input_rows() {
    return made_in_language([] {
        // Settings keys and option names stay outside tr(), so saved settings and command lines
        // mean the same in every language.
        return std::array<InputRow, 3>{{
            {InputKind::data_source, InputsTexts::tr("&Sorgente dati"),
             QStringLiteral("estimate/online_data"), QString(), InputsTexts::tr("Sorgente dati")},
            {InputKind::turbine_kw, InputsTexts::tr("&Tipo turbina"),
             QStringLiteral("estimate/turbine_kw"), QStringLiteral("kw"),
             InputsTexts::tr("Turbina eolica")},
            {InputKind::quantity, InputsTexts::tr("&Quantità"), QStringLiteral("estimate/quantity"),
             QStringLiteral("quantity"), InputsTexts::tr("Quantità")},
        }};
    });
}

const InputRow& input_row(InputKind kind) {
    for (const InputRow& row : input_rows())
        if (row.kind == kind)
            return row;
    // Each InputKind has its row, so this only gives the function a valid reference to return on
    // its last path.
    return input_rows().front();
}

} // namespace soffiora
