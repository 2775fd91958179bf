#pragma once
// Qt's own texts (the Yes/No/OK/Cancel buttons of message boxes, the file dialogs, the print
// dialog and preview, the serial port's error texts) in the program's current language.
//
// Qt ships its translations as qtbase_<locale>.qm and qtserialport_<locale>.qm (on Debian in
// the package qt6-translations-l10n). UseQtTranslations installs those of the language's locale
// and removes the ones of the language before; a language without a locale, or whose files are
// not installed, leaves Qt's built-in English texts.

#include <QString>
#include <string>

namespace rk {

// The locale of a language name of the language list ("Chinese" -> "zh_CN"); empty for
// English and for names the program does not know.
QString QtLocaleOf(const std::string& languageName);

// Installs Qt's translations for `languageName`, looked up in Qt's translations folder and then
// in the folder "translations" beside the executable (appDir, with its trailing separator).
// Returns whether a translation was installed.
bool UseQtTranslations(const std::string& languageName, const std::string& appDir);

}  // namespace rk
