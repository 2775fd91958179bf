/*
 * Decides the single language of a run and keeps it in a function-local static that RunLanguage
 * and SetRunLanguage read and write. ChooseRunLanguage works on the raw arguments before any
 * command parses them, since no command's table lists --language. It first sets the environment's
 * choice, so its own errors come out in that language. It then removes every --language occurrence
 * and sets the final language from that option, or from the environment when the option is absent.
 * Say reads RunLanguage on each call, so any text produced before ChooseRunLanguage runs is in
 * English.
 */
#include "cli/cli_language.h"

#include <cstdlib>

#include "cli/cli_texts.h"

namespace rk::cli {

namespace {

CliLanguage& Current()
{
    static CliLanguage language = CliLanguage::English;
    return language;
}

std::string_view Env(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable gives an empty view. Callers treat it exactly like a variable that is set
    // to the empty string.
    return value ? std::string_view(value) : std::string_view();
}

constexpr std::string_view LanguageOption = "--language";

}  // namespace

std::optional<CliLanguage> LanguageNamed(std::string_view code)
{
    if (code == "en")
        return CliLanguage::English;
    if (code == "zh")
        return CliLanguage::Chinese;
    return std::nullopt;
}

bool LanguageFromEnvironment(CliLanguage& language, std::string& error)
{
    // A set RK5100_LANGUAGE overrides the locale variables even when its value is not valid. In
    // that case the result is an error, not a fallback to the locale.
    if (const std::string_view chosen = Env("RK5100_LANGUAGE"); !chosen.empty()) {
        const auto named = LanguageNamed(chosen);
        if (!named) {
            error = Say(CliText::LanguageVariableUnknown, {chosen});
            return false;
        }
        language = *named;
        return true;
    }
    // The order of precedence of the locale variables for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = Env(name);
        if (locale.empty())
            continue;
        // Only the first set, non-empty variable counts. For example, LC_ALL=C with
        // LANG=zh_CN.UTF-8 gives English, because "C" does not start with "zh".
        language = locale.starts_with("zh") ? CliLanguage::Chinese : CliLanguage::English;
        return true;
    }
    language = CliLanguage::English;
    return true;
}

bool ChooseRunLanguage(std::vector<std::string>& args, std::string& error)
{
    // A mistake in the options that choose the language is said in the language the
    // environment chooses.
    CliLanguage fromEnvironment = CliLanguage::English;
    std::string environmentError;
    const bool environmentOk = LanguageFromEnvironment(fromEnvironment, environmentError);
    // The language is set here so that LanguageNeedsValue, LanguageTwice and LanguageUnknown are
    // said in the environment's language. An invalid RK5100_LANGUAGE leaves English.
    SetRunLanguage(fromEnvironment);
    std::optional<std::string> given;
    // i advances only past arguments that are kept. After an erase, the next argument moves into
    // position i and is examined next.
    for (std::size_t i = 0; i < args.size();) {
        const std::string& arg = args[i];
        // A "--language" after "--" is a positional argument and stays in args.
        if (arg == "--")
            break;
        std::optional<std::string> value;
        std::size_t taken = 1;
        if (arg == LanguageOption) {
            if (i + 1 >= args.size()) {
                error = Say(CliText::LanguageNeedsValue);
                return false;
            }
            value = args[i + 1];
            taken = 2;
        } else if (arg.starts_with(std::string(LanguageOption) + "=")) {
            value = arg.substr(LanguageOption.size() + 1);
        }
        if (!value) {
            ++i;
            continue;
        }
        if (given) {
            error = Say(CliText::LanguageTwice);
            return false;
        }
        given = *value;
        // For example, {"show", "--language", "zh", "f.dat"} becomes {"show", "f.dat"}. An
        // attached form such as "--language=zh" removes a single argument.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    CliLanguage language = CliLanguage::English;
    if (given) {
        const auto named = LanguageNamed(*given);
        if (!named) {
            error = Say(CliText::LanguageUnknown, {*given});
            return false;
        }
        language = *named;
    } else if (!environmentOk) {
        error = environmentError;
        return false;
    } else {
        language = fromEnvironment;
    }
    SetRunLanguage(language);
    return true;
}

CliLanguage RunLanguage()
{
    return Current();
}

void SetRunLanguage(CliLanguage language)
{
    Current() = language;
}

std::string_view RunLanguageName()
{
    return RunLanguage() == CliLanguage::Chinese ? "Chinese" : "English";
}

}  // namespace rk::cli
