// The model's texts in the language the program speaks: through the hook the Qt side installs,
// each text its Italian source without one; and its figures in the language's number style.
#include "model/number_style.h"
#include "model/outside_file.h"
#include "model/production.h"
#include "model/translate.h"
#include "model/wind_climate.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace soffiora {
namespace {

// A hook that shows what it was asked: "[context|source]".
std::string bracketed(const char* context, const char* source) {
    return std::string("[") + context + "|" + source + "]";
}

// Installs a hook for one test and takes it away after, whatever the test does.
struct HookInstalled {
    explicit HookInstalled(TranslateHook hook) { set_translate_hook(hook); }
    ~HookInstalled() { set_translate_hook(nullptr); }
};

TEST(ModelTranslate, WithoutAHookEveryTextIsItsSource) {
    EXPECT_EQ(model_translate("Months", "Gen"), "Gen");
    EXPECT_EQ(month_name(0), "Gen");
    EXPECT_EQ(month_name(4), "Mag");
    EXPECT_EQ(month_name(11), "Dic");
    EXPECT_EQ(month_name(12), "");
    for (std::size_t m = 0; m < MONTH_KEYS.size(); ++m)
        EXPECT_EQ(month_name(m), MONTH_KEYS[m]) << m;
    EXPECT_EQ(pipe_without_reader(), "nessun programma legge dalla pipe");
}

TEST(ModelTranslate, TheHookAnswersForEveryText) {
    const HookInstalled installed(&bracketed);
    EXPECT_EQ(model_translate("Ctx", "testo"), "[Ctx|testo]");
    EXPECT_EQ(month_name(7), "[Months|Ago]");
    EXPECT_EQ(not_writable_kind(),
              "[OutsideFile|non è un file, un dispositivo a caratteri o una pipe]");
}

// A write's failure is said in the language in use, its run-time part (the folder) kept.
TEST(ModelTranslate, AFailedWriteNamesItsFolderInTheTranslation) {
    const HookInstalled installed([](const char*, const char* source) {
        return std::string(source) == "la cartella {folder} non esiste"
                   ? std::string("the folder {folder} does not exist")
                   : std::string(source);
    });
    EXPECT_EQ(write_outside_file("/no/such/folder/file.txt", "x"),
              "the folder /no/such/folder does not exist");
}

TEST(NumberStyle, KwhFiguresInEachLanguagesStyle) {
    const struct {
        double value;
        const char* italian;
        const char* english;
    } cases[] = {
        {0, "0", "0"},
        {999.5, "1.000", "1,000"}, // half to even
        {5054.4, "5.054", "5,054"},
        {-1234567, "-1.234.567", "-1,234,567"},
        {1e15, "1.000.000.000.000.000", "1,000,000,000,000,000"},
        {std::numeric_limits<double>::infinity(), "-", "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_kwh(c.value, ITALIAN_NUMBERS), c.italian) << c.value;
        EXPECT_EQ(format_kwh(c.value, ENGLISH_NUMBERS), c.english) << c.value;
    }
}

TEST(NumberStyle, TheCurrentStyleIsTheDefault) {
    EXPECT_EQ(current_number_style(), ITALIAN_NUMBERS);
    set_number_style(ENGLISH_NUMBERS);
    EXPECT_EQ(format_kwh(5054.4), "5,054");
    set_number_style(ITALIAN_NUMBERS);
    EXPECT_EQ(format_kwh(5054.4), "5.054");
}

} // namespace
} // namespace soffiora
