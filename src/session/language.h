#pragma once
// The language the program speaks: Italian, its own (every text's source), or English, the one
// translation (translations/soffiora_en.ts, compiled into the program). The system's languages
// choose it at start-up; `--lang` on the command line and the choice in the window override
// them. Applying a language installs the translators and switches the style of numbers and dates
// at once; Qt then sends QEvent::LanguageChange to every widget.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace soffiora {

enum class Language { italian, english };

// The language for a list of the user's languages in order of preference, as
// QLocale::uiLanguages() gives them ("en-GB", "it_IT.UTF-8", "C"): the first that is Italian or
// English; Italian when none is, and for the C locale.
Language language_of_tags(const QStringList& tags);
// The system's: language_of_tags of QLocale::system().uiLanguages().
Language system_language();

// The QLocale of a language's numbers and dates: Italian (Italy), English (United Kingdom).
QLocale language_locale(Language language);

// "it" and "en", the names --lang and the settings know; anything else is none.
std::optional<Language> language_of_code(const QString& code);
QString language_code(Language language);

// Installs `language` for the whole program: the program's translator (none for Italian), Qt's
// own (its Italian catalogue for Italian, none for English), the model's hook, QLocale's default
// and the number style. Needs the application object (call it again for a new one); before
// one exists only the style changes. Safe to call again with the same language.
void apply_language(Language language);
// The language last applied (Italian before any).
Language current_language();
// Whether Qt's own Italian catalogue (the standard dialogs' buttons) is installed.
bool qt_translations_installed();

// The language the command line asked for with --lang, set by main before the window starts:
// it overrides the choice saved in the window's settings.
void set_command_line_language(std::optional<Language> language);
std::optional<Language> command_line_language();

// A table whose texts are written in the language in use (the table of inputs, of charts, of
// output formats, of countries): `make` is run once in each language, the first time the
// table is asked for in it, and the table then kept. Each call site (each lambda) keeps its own.
template <typename Make> const auto& made_in_language(Make make) {
    if (current_language() == Language::english) {
        static const auto english = make();
        return english;
    }
    static const auto italian = make();
    return italian;
}

// A day as the language writes it in figures: Italian "18/12/2026", English "2026-12-18".
QString date_text(const QDate& date, Language language);
QString date_text(const QDate& date); // in the current language

} // namespace soffiora
