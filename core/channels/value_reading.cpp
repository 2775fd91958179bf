/*
 * Reads what the user typed into either a value or a refusal notice that says why. Tone and choice
 * texts are matched against the box's current texts, the built-in ones and those of each language
 * listed under SysInfoKeys::Languages, which ListTextsOfEveryLanguage loads for callers to pass
 * on. Accepted tones come back in stored form, "67.0" or "D023N".
 */
#include "core/channels/value_reading.h"

#include <algorithm>
#include <cmath>

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/common/ini_file.h"
#include "core/state/sys_info.h"

namespace rk {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Tenths of Hz of a CTCSS text: digits, then at most a point and one digit ("67", "67.", "67.0").
std::optional<long long> CtcssTenths(std::string_view t)
{
    // Capping the running value stops a long digit string from overflowing.
    constexpr long long Beyond = 100000;  // tenths above any tone: the exact value no longer matters
    std::size_t whole = 0;
    long long tenths = 0;
    for (; whole < t.size() && IsDigit(t[whole]); ++whole)
        tenths = std::min(tenths * 10 + (t[whole] - '0'), Beyond);
    if (whole == 0)
        return std::nullopt;
    std::string_view rest = t.substr(whole);
    // "67" gives 670, "67." gives 670 and "67.5" gives 675; "67.55" and "67x" are refused.
    tenths *= 10;
    if (rest.empty())
        return tenths;
    if (rest.front() != '.')
        return std::nullopt;
    rest.remove_prefix(1);
    if (rest.empty())
        return tenths;
    if (rest.size() != 1 || !IsDigit(rest.front()))
        return std::nullopt;
    return tenths + (rest.front() - '0');
}

const ChannelListTexts& BuiltInListTexts()
{
    // A static, so its address stays valid inside ReadChoice's `named` list.
    static const ChannelListTexts builtIn;
    return builtIn;
}

ValueReading<std::string> ToneRead(std::string tone)
{
    return {std::move(tone), std::nullopt};
}

}  // namespace

std::vector<ChannelListTexts> ListTextsOfEveryLanguage(const ProgramData& all)
{
    std::vector<ChannelListTexts> lists;
    // Each language name N loads AppDir + N + ".Ini", in the order of the setting.
    for (const std::string& name : ReadListSetting(IniFile::Load(SysInfoPath(all)), SysInfoKeys::Languages)) {
        const IniFile file = IniFile::Load(all.AppDir + name + ".Ini");
        lists.push_back(ChannelListTextsOf(&file));
    }
    return lists;
}

ValueReading<std::string> ReadTone(std::string_view text, std::string_view noToneText,
                                   const std::vector<ChannelListTexts>& languages)
{
    const std::string_view t = StripUnit(TrimBlanks(text), "Hz");
    const std::string_view noTone = TrimBlanks(noToneText);
    const auto names = [t](std::string_view word) {
        word = TrimBlanks(word);
        return !word.empty() && SameIgnoringCase(t, word);
    };
    // Any language's no-tone text means no tone, so a text typed in another language still reads.
    if (t.empty() || names(NoToneText) || names(noTone) ||
        std::any_of(languages.begin(), languages.end(),
                    [&](const ChannelListTexts& lists) { return names(lists.noTone); }))
        return ToneRead("");

    // Leading zeros and a missing decimal are normalised: "067" gives 670 tenths and the text
    // "67.0".
    if (const std::optional<long long> tenths = CtcssTenths(t);
        tenths && *tenths >= std::llround(LowestCtcss * 10) && *tenths <= std::llround(HighestCtcss * 10))
        return ToneRead(std::to_string(*tenths / 10) + "." + std::to_string(*tenths % 10));

    // Only octal digits pass here, with letters in either case: "d023i" becomes "D023I", while
    // "D089N" is refused.
    if (t.size() == 5 && Upper(t[0]) == 'D' && IsOctal(t[1]) && IsOctal(t[2]) && IsOctal(t[3]) &&
        (Upper(t[4]) == 'N' || Upper(t[4]) == 'I'))
        return ToneRead(std::string("D") + t[1] + t[2] + t[3] + Upper(t[4]));

    ValueReading<std::string> refused;
    refused.refusal =
        Notice(Msg::ErrValue, Note::ToneRefused,
               {std::string(TrimBlanks(text)), std::string(noTone.empty() ? NoToneText : noTone)});
    return refused;
}

ValueReading<double> ReadFrequency(std::string_view text)
{
    ValueReading<double> reading;
    reading.value = ParseFrequencyText(text);
    if (!reading.value)
        reading.refusal =
            Notice(Msg::ErrRange, Note::FrequencyNotNumberKept, {std::string(TrimBlanks(text))});
    return reading;
}

ValueReading<int> ReadChoice(std::string_view text, GridColumn column, const ChannelListTexts& shown,
                             const std::vector<ChannelListTexts>& languages)
{
    const std::string_view t = TrimBlanks(text);
    ValueReading<int> reading;
    const std::array<std::string, 2>* shownItems = FlagColumnItems(shown, column);
    std::vector<const ChannelListTexts*> named{&shown, &BuiltInListTexts()};
    for (const ChannelListTexts& lists : languages)
        named.push_back(&lists);
    // The box's shown lists come first, then the built-in ones, then each language; the first
    // match decides the index.
    for (const ChannelListTexts* lists : named) {
        const std::array<std::string, 2>* items = FlagColumnItems(*lists, column);
        // Blank text never matches, and neither does any text in a column without list items, such
        // as a tone column; both end in a refusal.
        for (int i = 0; items && !t.empty() && i < 2; ++i) {
            if (SameIgnoringCase(t, TrimBlanks((*items)[static_cast<std::size_t>(i)]))) {
                reading.value = i;
                return reading;
            }
        }
    }
    // The refusal lists the two shown items joined by ", "; for a column without items that list
    // is empty.
    const std::string accepted = shownItems ? (*shownItems)[0] + ", " + (*shownItems)[1] : std::string();
    reading.refusal = Notice(Msg::ErrValue, Note::ChoiceRefused, {std::string(t), accepted});
    return reading;
}

}  // namespace rk
