/*
 * Chooses between Italian and English and switches the whole program to the choice. apply_language
 * is the centre: it records the language, sets the number style, default locale and translation
 * hook, then replaces the installed translators. The other functions turn tags and codes into a
 * Language or read the recorded state.
 */
#include "session/language.h"

#include "model/number_style.h"
#include "model/translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

#include <atomic>

namespace soffiora {

namespace {

// Atomic, so any thread may ask for the current language; the other variables here have no such
// protection.
std::atomic<Language> applied{Language::italian};
std::optional<Language> from_command_line;
// The translators installed in the current application (they belong to it: a new application
// starts with none).
QPointer<QTranslator> program_translator;
QPointer<QTranslator> qt_translator;

// The program's English, compiled into its resources.
const QString PROGRAM_TRANSLATIONS = QStringLiteral(":/i18n/soffiora_en.qm");

std::string translated_by_qt(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

// The pointer is already null if the application that owned the translator has gone, so nothing is
// deleted twice.
void remove(QPointer<QTranslator>& translator) {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator.data();
    translator = nullptr;
}

} // namespace

// The first recognised tag decides: "fr-FR", "en-GB" skips French and gives English, while "C",
// "en-GB" stops at "C" and gives Italian.
Language language_of_tags(const QStringList& tags) {
    for (const QString& tag : tags) {
        // "en-GB", "en_GB.UTF-8", "en@euro": the language is what comes before the rest.
        const QString language = tag.section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0)
                                     .toLower();
        if (language == QLatin1String("c") || language == QLatin1String("posix"))
            return Language::italian;
        if (language == QLatin1String("it"))
            return Language::italian;
        if (language == QLatin1String("en"))
            return Language::english;
    }
    return Language::italian;
}

Language system_language() {
    return language_of_tags(QLocale::system().uiLanguages());
}

// Takes the exact code only: "EN" or "en-GB" gives none, unlike language_of_tags.
std::optional<Language> language_of_code(const QString& code) {
    if (code == QLatin1String("it"))
        return Language::italian;
    if (code == QLatin1String("en"))
        return Language::english;
    return std::nullopt;
}

QLocale language_locale(Language language) {
    return language == Language::english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                         : QLocale(QLocale::Italian, QLocale::Italy);
}

QString language_code(Language language) {
    return language == Language::english ? QStringLiteral("en") : QStringLiteral("it");
}

void apply_language(Language language) {
    // Stored before any translator changes, because installing or removing one sends
    // LanguageChange, and code answering it may call current_language().
    applied.store(language);
    const bool english = language == Language::english;
    set_number_style(english ? ENGLISH_NUMBERS : ITALIAN_NUMBERS);
    QLocale::setDefault(language_locale(language));
    // Italian needs no hook, since the sources are already Italian.
    set_translate_hook(english ? &translated_by_qt : nullptr);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Both go before a new one is installed, so repeated calls never pile up translators and
    // Italian leaves no English behind.
    remove(program_translator);
    remove(qt_translator);
    if (english) {
        auto* translator = new QTranslator(app);
        if (translator->load(PROGRAM_TRANSLATIONS) && QCoreApplication::installTranslator(translator))
            program_translator = translator;
        else
            delete translator;
    } else {
        // "qt_it" brings in qtbase_it, the catalogue of the widgets' texts (Debian's
        // qt6-translations-l10n): the standard dialogs read "Salva", "Annulla" like the rest.
        auto* translator = new QTranslator(app);
        // If the catalogue is not found, the translator is deleted and qt_translator stays null,
        // which qt_translations_installed() reports as false.
        if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator))
            qt_translator = translator;
        else
            delete translator;
    }
}

Language current_language() {
    return applied.load();
}

bool qt_translations_installed() {
    return !qt_translator.isNull();
}

void set_command_line_language(std::optional<Language> language) {
    from_command_line = language;
}

std::optional<Language> command_line_language() {
    return from_command_line;
}

// 5 March 2026 is "2026-03-05" in English and "05/03/2026" in Italian; an invalid date gives an
// empty string.
QString date_text(const QDate& date, Language language) {
    return date.toString(language == Language::english ? QStringLiteral("yyyy-MM-dd")
                                                       : QStringLiteral("dd/MM/yyyy"));
}

QString date_text(const QDate& date) {
    return date_text(date, current_language());
}

} // namespace soffiora
