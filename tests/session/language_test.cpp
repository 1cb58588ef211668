// The language: the system's from the user's languages, the codes --lang and the settings know,
// and what applying one switches (numbers, dates, the model's texts, the translators).
#include "model/number_style.h"
#include "model/production.h"
#include "model/translate.h"
#include "session/language.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace soffiora {
namespace {

// The tags are read in order and the first that is English or Italian decides; others are passed
// over. So de, de-DE, en, en-US gives English, fr, it-IT, en gives Italian, and a list with
// neither falls back to Italian.
TEST(Language, TheSystemsLanguagesChooseEnglishWhereTheyPreferIt) {
    const struct {
        QStringList tags;
        Language expected;
    } cases[] = {
        {{"en-GB"}, Language::english},
        {{"en"}, Language::english},
        {{"en_US.UTF-8"}, Language::english},
        {{"en-Latn-US", "en-US"}, Language::english},
        {{"it-IT"}, Language::italian},
        {{"it", "en"}, Language::italian},
        {{"en", "it"}, Language::english},
        {{"de"}, Language::italian},
        {{"de", "de-DE", "en", "en-US"}, Language::english},
        {{"fr", "it-IT", "en"}, Language::italian},
        {{"C"}, Language::italian},
        {{"POSIX"}, Language::italian},
        {{}, Language::italian},
        {{"EN-gb"}, Language::english},
        {{"eng"}, Language::italian}, // not "en"
    };
    for (const auto& c : cases)
        EXPECT_EQ(language_of_tags(c.tags), c.expected) << c.tags.join(',').toStdString();
}

// Unlike the system's tags, a code must match exactly: no folding of case, no region, no trimming
// of spaces. The others tried give no language instead of falling back to Italian.
TEST(Language, CodesAreItAndEnOnly) {
    EXPECT_EQ(language_of_code(QStringLiteral("it")), Language::italian);
    EXPECT_EQ(language_of_code(QStringLiteral("en")), Language::english);
    for (const char* other : {"", "EN", "en-GB", "de", "italiano", " it"})
        EXPECT_EQ(language_of_code(QString::fromUtf8(other)), std::nullopt) << other;
    for (Language l : {Language::italian, Language::english})
        EXPECT_EQ(language_of_code(language_code(l)), l);
}

// The applied language is shared by the whole process, so this holds as long as a test that
// applies English puts Italian back.
TEST(Language, TheTestsSpeakItalianWhateverTheMachine) {
    EXPECT_EQ(system_language(), Language::italian);
    EXPECT_EQ(current_language(), Language::italian);
}

TEST(Language, TheEnglishTranslationIsInTheProgram) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/soffiora_en.qm")));
}

// The language is passed in, so the current one plays no part. The 8th shows that single figures
// are padded with a zero.
TEST(Language, DatesInFiguresByLanguage) {
    const QDate day(2026, 12, 8);
    EXPECT_EQ(date_text(day, Language::italian), QStringLiteral("08/12/2026"));
    EXPECT_EQ(date_text(day, Language::english), QStringLiteral("2026-12-08"));
}

// Applying a language switches every style at once, and Italian puts everything back.
TEST(Language, ApplyingALanguageSwitchesNumbersDatesAndLocale) {
    // The checks that follow are not fatal, so a failure in English still reaches the switch back
    // to Italian.
    apply_language(Language::english);
    EXPECT_EQ(current_language(), Language::english);
    EXPECT_EQ(current_number_style(), ENGLISH_NUMBERS);
    // 5054.4 is rounded to 5054, then grouped with the mark of the current style.
    EXPECT_EQ(format_kwh(5054.4), "5,054");
    EXPECT_EQ(date_text(QDate(2026, 12, 18)), QStringLiteral("2026-12-18"));
    // A default-built QLocale takes the program's default locale, which shows that Qt's own
    // formatting has switched too.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1,234.5"));
    apply_language(Language::italian);
    EXPECT_EQ(current_language(), Language::italian);
    EXPECT_EQ(current_number_style(), ITALIAN_NUMBERS);
    EXPECT_EQ(format_kwh(5054.4), "5.054");
    EXPECT_EQ(date_text(QDate(2026, 12, 18)), QStringLiteral("18/12/2026"));
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    EXPECT_TRUE(qt_translations_installed())
        << "Qt's Italian translations are missing (qt6-translations-l10n, scripts/setup.sh)";
}

} // namespace
} // namespace soffiora
