#include "core/app/sys_info.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/common/ini_file.h"

namespace rk {

namespace {

constexpr std::string_view Section = "SysInfo";

std::string SysInfoPath(const TALL& all) { return all.AppDir + SysInfoFileName; }

}  // namespace

std::int32_t IntegerOrZero(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    std::int64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc())
        return 0;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(value);
}

std::string PickListEntry(const std::string& list, int index)
{
    std::string result;
    std::string rest = list;
    // index + 1 rounds; once the rest is empty every further round gives an empty result, so
    // a huge index ends at once instead of looping (and index + 1 cannot overflow).
    for (std::int64_t round = 0; round < static_cast<std::int64_t>(index) + 1; ++round) {
        if (rest.empty())
            return std::string();
        std::size_t bar = rest.find('|');
        if (bar != std::string::npos) {
            result = rest.substr(0, bar);
            rest.erase(0, bar + 1);
        } else {
            result = rest;
            rest.clear();
        }
    }
    return result;
}

void LoadSysInfo(TALL& all)
{
    const IniFile ini = IniFile::Load(SysInfoPath(all));
    all.PortName = ini.ReadString(Section, "Com", "Com1");
    const std::string defaultLanguage = ini.ReadString(Section, "DefaultLanguage", "0");
    all.HelpName = ini.ReadString(Section, "Help", "BJ");
    all.LanguageIndex = IntegerOrZero(defaultLanguage);
    all.PicId = IntegerOrZero(ini.ReadString(Section, "PicID", "0"));
    all.LanguageName =
        PickListEntry(ini.ReadString(Section, "Language", "Chinese|English"), all.LanguageIndex);
}

bool SaveSysInfo(const TALL& all)
{
    return WriteIniStrings(SysInfoPath(all), Section,
                           {{"Com", all.PortName},
                            {"DefaultLanguage", std::to_string(all.LanguageIndex)},
                            {"PicID", std::to_string(all.PicId)}});
}

}  // namespace rk
