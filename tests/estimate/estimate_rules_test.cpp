// The estimate's rules without a window: the quantity the calculation accepts, exact figures up
// to the largest quantity, the expected production as exactly 7/10 of the gross, and the four
// texts of a result.
#include "estimate/estimate_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace soffiora {
namespace {

// 128-bit integers, a compiler extension, for the exact reference figures.
__extension__ typedef __int128 Wide;

// Spaces, tabs and line ends around the number, a leading plus and leading zeros are all accepted,
// so " 2 " and "+2" both give 2. Anything else that is not a plain whole number gives no value, as
// do zero, negatives and numbers above 341,803,250,407.
TEST(EstimateRules, QuantityAcceptsOnlyWholeNumbersAboveZero) {
    const struct {
        const char* text;
        std::optional<long long> expected;
    } cases[] = {
        {"1", 1},
        {" 2 ", 2},
        {"+2", 2},
        {"\t7\n", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"2 3", std::nullopt},
        {"+", std::nullopt},
        {"1,5", std::nullopt},
        // Past an int: 64-bit, up to the largest quantity whose figures stay exact.
        {"2147483648", 2147483648LL},
        {"341803250407", 341803250407LL},
        {"341803250408", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_quantity(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Separates a number that is too large from text that is no valid quantity. The value cannot
// simply be parsed into 64 bits and tested, because 99999999999999999999999 does not fit and would
// look like bad text. The sign still counts, so the same kind of number with a minus is
// bad_quantity.
TEST(EstimateRules, AQuantityPastTheExactLimitGetsItsOwnProblem) {
    const struct {
        const char* text;
        std::optional<Problem> problem;
    } cases[] = {
        {"341803250407", std::nullopt},
        {"341803250408", Problem::quantity_too_large},
        {" +9223372036854775807 ", Problem::quantity_too_large},
        {"99999999999999999999999", Problem::quantity_too_large}, // more than 64 bits hold
        {"0", Problem::bad_quantity},
        {"-99999999999999999999999", Problem::bad_quantity},
        {"1e30", Problem::bad_quantity},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quantity_problem(QString::fromUtf8(c.text)), c.problem) << c.text;
    // The message names the limit as every figure is written.
    EXPECT_TRUE(problem_text(Problem::quantity_too_large)
                    .contains(QString::fromStdString(format_kwh(double(MAX_EXACT_QUANTITY)))));
}

// Compares the whole text, line breaks and column names included, so rewording a message means
// changing it here as well.
TEST(EstimateRules, EachProblemHasItsText) {
    const struct {
        Problem problem;
        const char* text;
    } cases[] = {
        {Problem::bad_quantity, "Inserisci una quantità valida maggiore di zero."},
        {Problem::quantity_too_large, "Quantità troppo grande: massimo 341.803.250.407."},
        {Problem::no_data,
         "File dati non trovati.\nCrea almeno un file CSV con le colonne luogo, provincia, "
         "regione, kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui."},
        {Problem::empty_data,
         "File dati vuoto: nessuna località letta.\nIl file CSV ha bisogno di una riga per "
         "località sotto le colonne luogo, provincia, regione, kwh_1kw_annui, kwh_2kw_annui, "
         "kwh_3kw_annui."},
        {Problem::invalid_place, "Seleziona una località valida."},
        {Problem::no_online_place, "Cerca e seleziona una località online."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(problem_text(c.problem), QString::fromUtf8(c.text));
}

// check_inputs returns either the typed inputs or the problem. std::get throws if the other one is
// held, which fails the test. The quantity " 12 " comes out trimmed, as 12.
TEST(EstimateRules, TheInputsAreCheckedIntoOneTypedValue) {
    EXPECT_EQ(std::get<EstimateInputs>(
                  check_inputs(3, QStringLiteral(" 12 "), DataSource::online_climate)),
              (EstimateInputs{3, 12, DataSource::online_climate}));
    EXPECT_EQ(std::get<Problem>(check_inputs(2, QStringLiteral("2.5"), DataSource::offline_model)),
              Problem::bad_quantity);
    // A size must be written exactly as one of the whole numbers offered: "2.0" is refused
    // although its value is 2.
    for (const char* kw : {"0", "4", "-1", "2.0", "due"})
        EXPECT_FALSE(parse_kw(QString::fromUtf8(kw))) << kw;
    for (const int kw : TURBINE_SIZES)
        EXPECT_EQ(parse_kw(QString::number(kw)), kw);
    EXPECT_EQ(turbine_sizes_text(), QStringLiteral("1, 2 o 3"));
}

// Compares the program's floating-point totals with a reference made of whole numbers only. A
// double holds each whole number up to 2^53, about 9.007 x 10^15; 26,351 kWh times the largest
// quantity is 9,006,857,451,474,857, just below that. Raising either limit would let gross figures
// lose their last digits.
TEST(EstimateRules, FiguresStayExactUpToTheLargestQuantity) {
    // The exact expected figure, 70% of gross rounded half to even, in 128-bit integers.
    const auto exact_expected = [](Wide gross) {
        // Seven tenths without a fraction: the last digit of gross x 7 is the remainder in tenths.
        const Wide tenths = gross * 7;
        Wide whole = tenths / 10;
        const int rest = int(tenths % 10);
        // A gross of 5 gives 35, so whole is 3 with a rest of 5, and the odd 3 goes up to 4. A
        // gross of 15 gives 105, and the even 10 stays.
        if (rest > 5 || (rest == 5 && whole % 2 != 0))
            ++whole;
        return static_cast<long long>(whole);
    };
    // The limit itself, the number just below it, the first one past a 32-bit int, and one in
    // between.
    for (const long long quantity :
         {MAX_EXACT_QUANTITY, MAX_EXACT_QUANTITY - 1, 2147483648LL, 123456789012LL}) {
        // 15 and 5 are there for the ties: times an odd quantity, such as the limit, their seven
        // tenths end in exactly .5.
        for (const long long single : {LARGEST_SINGLE_KWH, 26351LL, 3340LL, 15LL, 5LL}) {
            const InstallationTotals t = installation_totals(single, quantity);
            const Wide gross = Wide(single) * quantity;
            EXPECT_EQ(static_cast<long long>(t.gross), static_cast<long long>(gross))
                << single << " x " << quantity;
            // nearbyint rounds half to even in the default rounding mode, which is the rule
            // exact_expected follows.
            EXPECT_EQ(static_cast<long long>(std::nearbyint(t.expected)), exact_expected(gross))
                << single << " x " << quantity;
        }
    }
}

// Trims like parse_quantity but applies no lower limit, so 0 and -3 come back as values and an
// empty result means that the text is no whole number.
TEST(EstimateRules, WholeNumberKeepsZeroAndNegativesForTheRefresh) {
    EXPECT_EQ(parse_whole_number(QStringLiteral(" -3 ")), -3);
    EXPECT_EQ(parse_whole_number(QStringLiteral("0")), 0);
    EXPECT_EQ(parse_whole_number(QStringLiteral("x")), std::nullopt);
}

// Two turbines of 3,340 make 6,680, and 70% of that is 4,676. For solar the 2 kWp plant is taken,
// matching kw: 2,579 x 2 = 5,158, and 3,610.6 is shown as 3,611.
TEST(EstimateRules, EstimateTextsOfTheWorkedExample) {
    EstimateFigures f;
    f.region = QStringLiteral("Piemonte");
    f.station = QStringLiteral("Alba Est");
    f.kw = 2;
    f.quantity = 2;
    f.single_turbine = 3340;
    f.pv_kwp = {1289, 2579, 3868};
    const EstimateTexts t = estimate_texts(f);
    EXPECT_EQ(t.details,
              QStringLiteral("Piemonte - produzione singola turbina 2 kW: 3.340 kWh/anno - "
                             "centralina: Alba Est"));
    EXPECT_EQ(t.result, QStringLiteral("Produzione da tabella stime: 6.680 kWh/anno\n"
                                       "Coefficiente di correzione: 70%\n"
                                       "Produzione attesa: 4.676 kWh/anno"));
    EXPECT_EQ(t.pv_details, QStringLiteral("Stima produzione solare per 2 × impianto 2 kWp:\n"
                                           "• 1 kWp: 1.289 kWh/anno\n"
                                           "• 2 kWp: 2.579 kWh/anno\n"
                                           "• 3 kWp: 3.868 kWh/anno"));
    EXPECT_EQ(t.pv_result, QStringLiteral("Produzione Solare Lorda: 5.158 kWh/anno\n"
                                          "Coeff. di Correzione: 70%\n"
                                          "Produzione Solare Attesa: 3.611 kWh/anno"));
}

// The count is left out for a single plant, and it is written with thousands separators like any
// other figure.
TEST(EstimateRules, TheSolarPlantSaysHowManyPlantsTheTotalsAreFor) {
    const struct {
        int kw;
        long long quantity;
        const char* text;
    } cases[] = {{3, 1, "impianto 3 kWp"},
                 {3, 4, "4 × impianto 3 kWp"},
                 {1, 2, "2 × impianto 1 kWp"},
                 {2, 12345, "12.345 × impianto 2 kWp"}};
    for (const auto& c : cases)
        EXPECT_EQ(solar_plant_text(c.kw, c.quantity), QString::fromUtf8(c.text)) << c.text;
}

// The solar plant follows the turbine size: kw 1, 2 and 3 take the first, second and third entry
// of pv_kwp. The quantity is left at its default, and the gross figure equals that of one plant.
TEST(EstimateRules, EstimateTextsPickThePlantOfTheTurbineSize) {
    EstimateFigures f;
    f.pv_kwp = {1000, 2000, 3000};
    for (const auto& [kw, lorda] : {std::pair{1, "1.000"}, {2, "2.000"}, {3, "3.000"}}) {
        f.kw = kw;
        EXPECT_TRUE(estimate_texts(f).pv_result.startsWith(
            QStringLiteral("Produzione Solare Lorda: %1 kWh/anno").arg(QLatin1String(lorda))))
            << kw;
    }
    // A region text holding "%1" is shown as it is.
    f.region = QStringLiteral("%1%2");
    // Had the region been put in with one arg call and the next value with another, QString would
    // take the "%1" inside it for a placeholder and fill it with a later value.
    EXPECT_TRUE(estimate_texts(f).details.startsWith(QStringLiteral("%1%2 - produzione")));
    // No figure overflows with the largest quantity.
    f.quantity = 2147483647;
    f.single_turbine = 5000;
    // 5000 x 2,147,483,647 = 10,737,418,235,000, which is far past 32 bits.
    EXPECT_TRUE(estimate_texts(f).result.startsWith(
        QStringLiteral("Produzione da tabella stime: 10.737.418.235.000 kWh/anno")));
}

TEST(EstimateRules, ExpectedProductionIsExactlySevenTenthsRoundedHalfToEven) {
    // 10,725 x 0.7 in binary floating point is 7507.4999...; seven tenths exactly is 7507.5,
    // which rounds half to even to 7,508.
    struct Case {
        long long gross;
        const char* expected;
    } cases[] = {
        {10725, "7.508"}, // 7507.5: up to the even 7508
        {10715, "7.500"}, // 7500.5: down to the even 7500
        {3340, "2.338"},  // 2338 exactly
        {5, "4"},         // 3.5: up to the even 4
        {15, "10"},       // 10.5: down to the even 10
    };
    for (const Case& c : cases) {
        // With a quantity of 1 the gross is the single figure itself, so each case sets it
        // directly.
        const InstallationTotals t = installation_totals(c.gross, 1);
        EXPECT_EQ(kwh_text(t.expected), QString::fromLatin1(c.expected)) << c.gross;
    }
    // The same 10,725 through the full text, to check that the sentence uses the exact rounding
    // too and does not multiply by 0.7 on its own.
    EstimateFigures f;
    f.single_turbine = 10725;
    EXPECT_TRUE(
        estimate_texts(f).result.endsWith(QStringLiteral("Produzione attesa: 7.508 kWh/anno")));
}

} // namespace
} // namespace soffiora
