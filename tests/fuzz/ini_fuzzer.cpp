// The INI reader and writer on any bytes: lookups answer within the rules (valid UTF-8, at most
// 2047 bytes, names without regard to case), legacy text always decodes to valid UTF-8, and a
// key written into any file reads back exactly while every other key keeps its value.

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/common/ini_file.h"
#include "core/common/text_encoding.h"
#include "fuzz_support.h"

namespace rk::fuzz {
namespace {

// Never a value: values are valid UTF-8, this is not.
constexpr std::string_view Missing = "\xFF\xFE";

std::string Upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

void CheckLookups(const IniFile& ini, const std::string& section, const std::string& key)
{
    const std::string v = ini.ReadString(section, key, Missing);
    if (v != Missing) {
        FUZZ_CHECK(v.size() <= IniValueMax && IsValidUtf8(v), v);
        FUZZ_CHECK(ini.HasSection(section));
    }
    FUZZ_CHECK(ini.ReadString(Upper(section), Upper(key), Missing) == v);

    const std::vector<std::string> keys = ini.Keys(section);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& k = keys[i];
        FUZZ_CHECK(!k.empty() && TrimIniBlanks(k) == k && k.find('=') == std::string::npos, k);
        FUZZ_CHECK(ini.ReadString(section, k, Missing) != Missing, k);
        for (std::size_t j = 0; j < i; ++j)
            FUZZ_CHECK(Upper(keys[j]) != Upper(k), "key listed twice: " + k);
    }
}

void CheckDecoding(std::string_view bytes)
{
    // As a settings file is read: UTF-8 as it stands, anything else as GBK.
    const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : GbkToUtf8(bytes);
    FUZZ_CHECK(IsValidUtf8(text));
    if (IsValidUtf8(bytes))
        FUZZ_CHECK(text == bytes);
    FUZZ_CHECK(IsValidUtf8(GbkToUtf8(Utf8ToGbk(text))));
}

// One key written into a file that is UTF-8 text: it reads back as written; the keys of the
// same section and one other key keep their values.
std::string ReadBack()
{
    std::ifstream in(ScratchFile("Settings.Ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckWrite(std::string_view file, const std::string& section, const std::string& key,
                const std::string& value, const std::string& otherSection, const std::string& otherKey)
{
    if (!IsValidUtf8(file) || !IsValidUtf8(section) || !IsValidUtf8(key) || !IsValidUtf8(value) ||
        value.size() > IniValueMax)
        return;
    {
        std::ofstream out(ScratchFile("Settings.Ini"), std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    const IniFile before = IniFile::FromText(file);
    const std::string sec(TrimIniBlanks(section)), k(TrimIniBlanks(key));
    if (!WriteIniString(ScratchFile("Settings.Ini"), section, key, value))
        return;  // names or values the file cannot hold are refused
    const IniFile after = IniFile::Load(ScratchFile("Settings.Ini"));
    const std::string files =
        "\n--- the file before ---\n" + std::string(file) + "\n--- after ---\n" + ReadBack();
    FUZZ_CHECK(after.ReadString(sec, k, Missing) == value,
               "[" + sec + "] " + k + " = \"" + value + "\" read back as \"" +
                   after.ReadString(sec, k, Missing) + "\"" + files);
    for (const std::string& other : before.Keys(sec)) {
        if (Upper(other) != Upper(k))
            FUZZ_CHECK(after.ReadString(sec, other, Missing) == before.ReadString(sec, other, Missing),
                       "[" + sec + "] " + other + " changed after writing " + k + files);
    }
    if (Upper(otherSection) != Upper(sec) || Upper(otherKey) != Upper(k))
        FUZZ_CHECK(after.ReadString(otherSection, otherKey, Missing) ==
                       before.ReadString(otherSection, otherKey, Missing),
                   "[" + otherSection + "] " + otherKey + " changed" + files);
}

}  // namespace
}  // namespace rk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace rk;
    using namespace rk::fuzz;
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(24);
    const std::string key = in.ConsumeRandomLengthString(24);
    const std::string value = in.ConsumeRandomLengthString(3000);
    const std::string otherSection = in.ConsumeRandomLengthString(24);
    const std::string otherKey = in.ConsumeRandomLengthString(24);
    const std::string file = in.ConsumeRemainingBytesAsString();

    const IniFile ini = IniFile::FromText(file);
    CheckLookups(ini, section, key);
    CheckLookups(ini, otherSection, otherKey);
    CheckDecoding(file);
    CheckDecoding(value);
    CheckWrite(file, section, key, value, otherSection, otherKey);
    return 0;
}
