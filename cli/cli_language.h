#pragma once
// The one language of a run of rk5100-cli. Everything it prints - help, table headings, setting
// labels and values, messages, notes - is in this language: English unless `--language zh|en`
// or RK5100_LANGUAGE says otherwise, or the locale (LC_ALL, LC_MESSAGES, LANG) is a Chinese
// one. The desktop program's choice in SysInfo.Ini is the desktop program's; scripts get the
// same language on every machine unless they ask.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk::cli {

enum class CliLanguage { English, Chinese };

// "en" or "zh" exactly; nothing for any other text.
std::optional<CliLanguage> LanguageNamed(std::string_view code);

// What the environment chooses: RK5100_LANGUAGE (which must be "en" or "zh"), else the first
// of LC_ALL, LC_MESSAGES, LANG that is set and not empty: Chinese when it starts with "zh".
// False with `error` for an RK5100_LANGUAGE that is neither.
bool LanguageFromEnvironment(CliLanguage& language, std::string& error);

// Takes every "--language X" / "--language=X" out of `args` (options before "--" only) and
// sets the run's language from it, or from the environment without one. False with `error`
// for a value that is neither "en" nor "zh", a missing value or a repeated option.
bool ChooseRunLanguage(std::vector<std::string>& args, std::string& error);

CliLanguage RunLanguage();
void SetRunLanguage(CliLanguage language);

// The language file of the run's language: "English" or "Chinese".
std::string_view RunLanguageName();

}  // namespace rk::cli
