/*
 * Maps a language name to a Qt locale and installs Qt's own translation catalogues for it. The
 * translators that are installed are kept in a function-local static list, so that each call can
 * remove the previous language's translators before it loads new ones. Each catalogue is searched
 * first in Qt's translations path and then in the program's own translations folder, and the first
 * folder that loads it wins.
 */
#include "gui/base/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <string_view>
#include <vector>

namespace rk {

namespace {

// The language names of the language list and the locales of Qt's translation files.
struct LanguageLocale {
    std::string_view language;
    const char* locale;
};
constexpr LanguageLocale Locales[] = {
    {"Chinese", "zh_CN"},
    {"English", ""},
};

// Qt's catalogues the program shows texts of.
constexpr const char* Catalogues[] = {"qtbase", "qtserialport"};

// The static list outlives every call and owns the installed translators. Each call to
// UseQtTranslations empties it only after the translators have been removed from the application.
std::vector<std::unique_ptr<QTranslator>>& Installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

}  // namespace

QString QtLocaleOf(const std::string& languageName)
{
    // This is a linear search, and the first matching name wins. English maps to an empty locale,
    // so it returns the same empty QString as an unknown name.
    for (const LanguageLocale& l : Locales)
        if (l.language == languageName)
            return QString::fromLatin1(l.locale);
    return {};
}

bool UseQtTranslations(const std::string& languageName, const std::string& appDir)
{
    // The old translators are removed before the locale is checked. Switching to English or to an
    // unknown language therefore still drops the previous language and falls back to Qt's built-in
    // texts, returning false.
    for (const auto& t : Installed())
        QCoreApplication::removeTranslator(t.get());
    Installed().clear();

    const QString locale = QtLocaleOf(languageName);
    if (locale.isEmpty())
        return false;
    // The app directory is concatenated without adding a separator, so appDir must end with one:
    // "/opt/rk/" gives "/opt/rk/translations".
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QString::fromStdString(appDir) + QStringLiteral("translations")};
    for (const char* catalogue : Catalogues) {
        // For example, "qtbase", "_" and "zh_CN" give "qtbase_zh_CN", which QTranslator::load
        // looks up in the folder.
        const QString name = QString::fromLatin1(catalogue) + QLatin1Char('_') + locale;
        for (const QString& folder : folders) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(name, folder)) {
                QCoreApplication::installTranslator(translator.get());
                Installed().push_back(std::move(translator));
                break;
            }
        }
    }
    // This is true when at least one catalogue loaded, so a partial set still counts as success.
    return !Installed().empty();
}

}  // namespace rk
