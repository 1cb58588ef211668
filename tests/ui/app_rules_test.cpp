#include "app/shell_rules.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cmath>

namespace soffiora {
namespace {

TEST(AppRules, QuantityAcceptsOnlyWholeNumbersAboveZero) {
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

TEST(AppRules, AQuantityPastTheExactLimitGetsItsOwnMessage) {
    const struct {
        const char* text;
        QString message;
    } cases[] = {
        {"341803250407", QString()},
        {"341803250408", QUANTITY_TOO_LARGE_MESSAGE},
        {" +9223372036854775807 ", QUANTITY_TOO_LARGE_MESSAGE},
        {"99999999999999999999999", QUANTITY_TOO_LARGE_MESSAGE}, // more than 64 bits hold
        {"0", BAD_QUANTITY_MESSAGE},
        {"-99999999999999999999999", BAD_QUANTITY_MESSAGE},
        {"1e30", BAD_QUANTITY_MESSAGE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quantity_message(QString::fromUtf8(c.text)), c.message) << c.text;
    // The message names the limit as every figure is written.
    EXPECT_TRUE(QUANTITY_TOO_LARGE_MESSAGE.contains(
        QString::fromStdString(format_kwh(double(MAX_EXACT_QUANTITY)))));
}

TEST(AppRules, FiguresStayExactUpToTheLargestQuantity) {
    // The exact expected figure, 70% of gross rounded half to even, in 128-bit integers.
    const auto exact_expected = [](__int128 gross) {
        const __int128 tenths = gross * 7;
        __int128 whole = tenths / 10;
        const int rest = int(tenths % 10);
        if (rest > 5 || (rest == 5 && whole % 2 != 0))
            ++whole;
        return static_cast<long long>(whole);
    };
    for (const long long quantity : {MAX_EXACT_QUANTITY, MAX_EXACT_QUANTITY - 1, 2147483648LL,
                                     123456789012LL}) {
        for (const long long single : {LARGEST_SINGLE_KWH, 26351LL, 3340LL, 15LL, 5LL}) {
            const InstallationTotals t = installation_totals(single, quantity);
            const __int128 gross = __int128(single) * quantity;
            EXPECT_EQ(static_cast<long long>(t.gross), static_cast<long long>(gross))
                << single << " x " << quantity;
            EXPECT_EQ(static_cast<long long>(std::nearbyint(t.expected)), exact_expected(gross))
                << single << " x " << quantity;
        }
    }
}

TEST(AppRules, WholeNumberKeepsZeroAndNegativesForTheRefresh) {
    EXPECT_EQ(parse_whole_number(QStringLiteral(" -3 ")), -3);
    EXPECT_EQ(parse_whole_number(QStringLiteral("0")), 0);
    EXPECT_EQ(parse_whole_number(QStringLiteral("x")), std::nullopt);
}

TEST(AppRules, SplashIsCentredByFloorDivision) {
    EXPECT_EQ(centred_origin(1920, 1080, 450, 310), QPoint(735, 385));
    EXPECT_EQ(centred_origin(1366, 768, 450, 310), QPoint(458, 229));
    EXPECT_EQ(centred_origin(1921, 1081, 450, 310), QPoint(735, 385));
    // A screen smaller than the splash: rounded towards minus infinity, not towards zero.
    EXPECT_EQ(centred_origin(449, 309, 450, 310), QPoint(-1, -1));
}

TEST(AppRules, WindowOpensLargerOnlyWhereTheScreenHasRoom) {
    struct Case {
        QSize wanted, available, expected;
    } cases[] = {
        {{1400, 820}, {1920, 1040}, {1400, 860}},   // room: the whole table and both charts
        {{1400, 900}, {1366, 728}, {1366, 728}},    // a laptop: the whole available area
        {{1000, 700}, {1280, 690}, {1220, 690}},    // room for the width, not for the height
        {{1400, 900}, {800, 600}, {800, 600}},      // a small screen: all of it, no more
        {{1000, 700}, {1920, 1040}, {1220, 860}},   // widgets content with less
        {{2600, 1500}, {2560, 1400}, {2560, 1400}}, // capped by the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(initial_window_size(c.wanted, c.available), c.expected)
            << c.wanted.width() << "x" << c.wanted.height();
}

LocationRecord place(const char* province, const char* region) {
    LocationRecord r;
    r.province = province;
    r.region = region;
    r.kwh_1kw = 3000;
    return r;
}

LocationTable sample_table() {
    return {{"Alba (CN)", place("CN", "Piemonte")},
            {"Alba (CN) - Alba Est", place("CN", "Piemonte")},
            {"Bra (CN)", place("CN", "Piemonte")},
            {"Bologna (BO)", place("BO", "Emilia-Romagna")},
            {"Nessuna regione (XX)", place("XX", "")},
            {"Acquaviva (RSM)", place("RSM", "San Marino")},
            {"Piccola (RSM)", place("RSM", "san marino")},
            {"Vaticano (VC)", place("VC", "Vaticano")}};
}

TEST(AppRules, NamesOfEachCountryChoice) {
    const LocationTable table = sample_table();
    const QStringList italy = {"Alba (CN)", "Alba (CN) - Alba Est", "Bologna (BO)",
                               "Bra (CN)",  "Nessuna regione (XX)", "Piccola (RSM)"};
    EXPECT_EQ(location_names_for(table, QStringLiteral("Italia")), italy);
    EXPECT_EQ(location_names_for(table, QStringLiteral("Altre località online")), italy);
    EXPECT_EQ(location_names_for(table, QStringLiteral("San Marino")),
              QStringList{QStringLiteral("Acquaviva (RSM)")});
    EXPECT_EQ(location_names_for(table, QStringLiteral("Città del Vaticano")),
              QStringList{QStringLiteral("Vaticano (VC)")});
}

TEST(AppRules, PeaksCountNoPlaceInTheOnlineMode) {
    const LocationTable table = sample_table();
    const auto online = peak_predicate(QStringLiteral("Altre località online"));
    const auto italy = peak_predicate(QStringLiteral("Italia"));
    const auto& alba = table.at("Alba (CN)");
    EXPECT_FALSE(online(alba));
    EXPECT_TRUE(italy(alba));
    EXPECT_FALSE(italy(table.at("Acquaviva (RSM)")));
    EXPECT_TRUE(peak_predicate(QStringLiteral("San Marino"))(table.at("Acquaviva (RSM)")));
}

TEST(AppRules, FilterByQueryAndGeography) {
    const LocationTable table = sample_table();
    const QStringList all = location_names_for(table, QStringLiteral("Italia"));
    const std::optional<QString> none;
    const struct {
        const char* query;
        std::optional<QString> region;
        std::optional<QString> province;
        QStringList expected;
    } cases[] = {
        {"", none, none, all},
        // Trimmed and lower-cased; matches anywhere in the label, station included.
        {"  ALBA ", none, none, {"Alba (CN)", "Alba (CN) - Alba Est"}},
        {"est", none, none, {"Alba (CN) - Alba Est"}},
        {"(bo)", none, none, {"Bologna (BO)"}},
        {"zzz", none, none, {}},
        // Region first, compared without case; the province is then not looked at.
        {"",
         QStringLiteral("piemonte"),
         QStringLiteral("BO"),
         {"Alba (CN)", "Alba (CN) - Alba Est", "Bra (CN)"}},
        {"br", QStringLiteral("Piemonte"), none, {"Bra (CN)"}},
        // The province acts only when the region is empty.
        {"", QStringLiteral(""), QStringLiteral("bo"), {"Bologna (BO)"}},
        {"", none, QStringLiteral("XX"), {"Nessuna regione (XX)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            filter_location_names(all, table, QString::fromUtf8(c.query), c.region, c.province),
            c.expected)
            << c.query;
}

TEST(AppRules, FilterKeepsCandidateOrderAndAccents) {
    LocationTable table;
    table["Àrco (TN)"] = place("TN", "Trentino");
    table["Zola (BO)"] = place("BO", "Emilia-Romagna");
    const QStringList candidates = {"Zola (BO)", "Àrco (TN)"};
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("o"), {}, {}), candidates);
    EXPECT_EQ(filter_location_names(candidates, table, QStringLiteral("àr"), {}, {}),
              QStringList{QStringLiteral("Àrco (TN)")});
    // Accents are not folded.
    EXPECT_TRUE(filter_location_names(candidates, table, QStringLiteral("arco"), {}, {}).isEmpty());
}

TEST(AppRules, SubsamplingKeepsEveryNthPixel) {
    QImage image(31, 16, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    const QImage small = subsample_image(image, 15);
    ASSERT_EQ(small.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(small.pixel(x, y), qRgb(x * 15, y * 15, 0)) << x << "," << y;
    EXPECT_TRUE(subsample_image(QImage(), 15).isNull());
}

TEST(AppRules, WeightedColumnsShareOnlyTheDifference) {
    const struct {
        std::vector<int> requested, weights;
        int available;
        std::vector<int> expected;
    } cases[] = {
        {{400, 900}, {6, 5}, 1300, {400, 900}}, {{400, 900}, {6, 5}, 1410, {460, 950}},
        {{400, 900}, {6, 5}, 1190, {340, 850}}, {{100, 200}, {0, 1}, 500, {100, 400}},
        {{100, 200}, {0, 0}, 500, {100, 200}},  {{10, 10}, {1, 1}, 0, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weighted_column_widths(c.requested, c.weights, c.available), c.expected)
            << c.available;
}

TEST(AppRules, EstimateTextsOfTheWorkedExample) {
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
    EXPECT_EQ(t.pv_details, QStringLiteral("Stima produzione solare per impianto 2 kWp:\n"
                                           "• 1 kWp: 1.289 kWh/anno\n"
                                           "• 2 kWp: 2.579 kWh/anno\n"
                                           "• 3 kWp: 3.868 kWh/anno"));
    EXPECT_EQ(t.pv_result, QStringLiteral("Produzione Solare Lorda: 5.158 kWh/anno\n"
                                          "Coeff. di Correzione: 70%\n"
                                          "Produzione Solare Attesa: 3.611 kWh/anno"));
}

TEST(AppRules, EstimateTextsPickThePlantOfTheTurbineSize) {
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
    EXPECT_TRUE(estimate_texts(f).details.startsWith(QStringLiteral("%1%2 - produzione")));
    // No figure overflows with the largest quantity.
    f.quantity = 2147483647;
    f.single_turbine = 5000;
    EXPECT_TRUE(estimate_texts(f).result.startsWith(
        QStringLiteral("Produzione da tabella stime: 10.737.418.235.000 kWh/anno")));
}

} // namespace
} // namespace soffiora
