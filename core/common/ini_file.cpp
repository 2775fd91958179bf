#include "core/common/ini_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/text_encoding.h"

namespace rk {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

#ifdef _WIN32
constexpr std::string_view DefaultEol = "\r\n";
#else
constexpr std::string_view DefaultEol = "\n";
#endif

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// The value as a lookup returns it: one pair of enclosing quotes removed, then cut to the
// reader's buffer. The cut counts the bytes of the UTF-8 text and never splits a character.
std::string ValueOf(std::string_view raw)
{
    std::string_view v = TrimIniBlanks(raw);
    if (v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.size() > IniValueMax) {
        std::size_t cut = IniValueMax;
        while (cut > 0 && (static_cast<unsigned char>(v[cut]) & 0xC0) == 0x80)
            --cut;
        v = v.substr(0, cut);
    }
    return std::string(v);
}

// What one line of an INI file is, after decoding.
struct LineInfo {
    enum Kind { Other, SectionHeader, KeyValue } kind = Other;
    std::string name;   // section name or key, trimmed
    std::string value;  // for KeyValue: the value as read
};

LineInfo ParseLine(std::string_view text)
{
    LineInfo info;
    std::string_view t = TrimIniBlanks(text);
    if (t.empty() || t.front() == ';')
        return info;  // blank or comment
    if (t.front() == '[') {
        std::string_view name = t.substr(1);
        std::size_t close = name.find(']');
        if (close != std::string_view::npos)
            name = name.substr(0, close);
        info.kind = LineInfo::SectionHeader;
        info.name = std::string(TrimIniBlanks(name));
        return info;
    }
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return info;  // a bare word is no key=value line and gives no value
    std::string_view key = TrimIniBlanks(t.substr(0, eq));
    if (key.empty())
        return info;
    info.kind = LineInfo::KeyValue;
    info.name = std::string(key);
    info.value = ValueOf(t.substr(eq + 1));
    return info;
}

// One line as stored in the file (its bytes and its line end, kept for writing) and what it
// means. Lines split at "\n" only: 0x0A never occurs inside a GBK character.
struct Line {
    std::string bytes;
    std::string eol;
    LineInfo info;
};

struct IniText {
    bool legacy = false;  // the file is GBK, not UTF-8
    std::vector<Line> lines;
};

std::string DecodeLine(std::string_view bytes, bool legacy)
{
    return legacy ? GbkToUtf8(bytes) : std::string(bytes);
}

IniText SplitIni(std::string_view bytes)
{
    IniText ini;
    ini.legacy = !IsValidUtf8(bytes);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t nl = bytes.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        std::size_t textEnd = end;
        if (textEnd > pos && bytes[textEnd - 1] == '\r')
            --textEnd;
        Line line;
        line.bytes = std::string(bytes.substr(pos, textEnd - pos));
        line.eol =
            std::string(bytes.substr(textEnd, (nl == std::string_view::npos ? end : nl + 1) - textEnd));
        std::string_view text = line.bytes;
        if (ini.lines.empty() && text.substr(0, Utf8Bom.size()) == Utf8Bom)
            text.remove_prefix(Utf8Bom.size());
        line.info = ParseLine(DecodeLine(text, ini.legacy));
        ini.lines.push_back(std::move(line));
        pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    return ini;
}

// A value that the reader would change (blanks at either end, or enclosing quotes) is written
// inside double quotes, so that reading it back gives exactly what was written.
std::string QuoteForWriting(std::string_view value)
{
    bool needs = !value.empty() &&
        (IsBlank(value.front()) || IsBlank(value.back()) ||
         (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
    return needs ? "\"" + std::string(value) + "\"" : std::string(value);
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Sets one key in the lines. The entry replaced is the one a lookup finds (the first matching
// key in the matching sections, in file order); a new key goes after the last key of the first
// matching section; a new section goes at the end of the file.
void SetKey(IniText& ini, std::string_view section, std::string_view key, std::string_view value,
            std::string_view eol)
{
    auto encode = [&](std::string_view text) { return ini.legacy ? Utf8ToGbk(text) : std::string(text); };
    const std::string written = encode(QuoteForWriting(value));

    bool inSection = false;
    int insertAfter = -1;  // last key line (or the header) of the first matching section
    bool firstSectionDone = false;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        Line& line = ini.lines[i];
        if (line.info.kind == LineInfo::SectionHeader) {
            if (inSection)
                firstSectionDone = true;
            inSection = SameName(line.info.name, section);
            if (inSection && !firstSectionDone)
                insertAfter = static_cast<int>(i);
            continue;
        }
        if (!inSection || line.info.kind != LineInfo::KeyValue)
            continue;
        if (SameName(line.info.name, key)) {
            // Keep the key as it is spelt (and indented) in the file; '=' is never part of a
            // GBK character, so the raw bytes can be cut there.
            std::string_view raw = line.bytes;
            std::string_view prefix = raw.substr(0, raw.find('='));
            while (!prefix.empty() && IsBlank(prefix.back()))
                prefix.remove_suffix(1);
            line.bytes = std::string(prefix) + "=" + written;
            line.info = ParseLine(DecodeLine(line.bytes, ini.legacy));
            return;
        }
        if (!firstSectionDone)
            insertAfter = static_cast<int>(i);
    }

    std::vector<Line> added;
    if (insertAfter < 0) {
        Line header;
        header.bytes = "[" + encode(section) + "]";
        header.eol = std::string(eol);
        header.info = ParseLine(DecodeLine(header.bytes, ini.legacy));
        added.push_back(std::move(header));
        insertAfter = static_cast<int>(ini.lines.size()) - 1;
    }
    Line entry;
    entry.bytes = encode(key) + "=" + written;
    entry.eol = std::string(eol);
    entry.info = ParseLine(DecodeLine(entry.bytes, ini.legacy));
    added.push_back(std::move(entry));

    // The line before the new ones must end in a line break; a last line may end in nothing
    // or in a lone carriage return, which the reader does not take as one. That CR is part of
    // the line's value for the reader, so it stays and gets its line feed.
    if (insertAfter >= 0) {
        std::string& before = ini.lines[static_cast<std::size_t>(insertAfter)].eol;
        if (before.empty())
            before = std::string(eol);
        else if (before.back() != '\n')
            before += '\n';
    }
    ini.lines.insert(ini.lines.begin() + (insertAfter + 1), std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
}

}  // namespace

std::string_view TrimIniBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// ---- Reading -------------------------------------------------------------------------------

IniFile IniFile::Load(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(FindFileIgnoringCase(path), bytes))
        return IniFile();
    return FromText(bytes);
}

IniFile IniFile::FromText(std::string_view bytes)
{
    IniFile file;
    IniText ini = SplitIni(bytes);
    for (Line& line : ini.lines) {
        if (line.info.kind == LineInfo::SectionHeader) {
            file.sections_.push_back({std::move(line.info.name), {}});
        } else if (line.info.kind == LineInfo::KeyValue && !file.sections_.empty()) {
            // Lines before the first section belong to none and are never found.
            file.sections_.back().entries.push_back({std::move(line.info.name), std::move(line.info.value)});
        }
    }
    return file;
}

// When a section stands in the file twice, the sections are searched in file order and the
// first one holding the key answers; within a section the first of two equal keys wins.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    for (const Section& s : sections_) {
        if (!SameName(s.name, section))
            continue;
        for (const Entry& e : s.entries) {
            if (SameName(e.key, key))
                return e.value;
        }
    }
    return std::string(defaultValue);
}

bool IniFile::HasSection(std::string_view section) const
{
    return std::any_of(sections_.begin(), sections_.end(),
                       [&](const Section& s) { return SameName(s.name, section); });
}

std::vector<std::string> IniFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    for (const Section& s : sections_) {
        if (!SameName(s.name, section))
            continue;
        for (const Entry& e : s.entries) {
            bool seen = std::any_of(keys.begin(), keys.end(),
                                    [&](const std::string& k) { return SameName(k, e.key); });
            if (!seen)
                keys.push_back(e.key);
        }
    }
    return keys;
}

// ---- Writing -------------------------------------------------------------------------------

bool WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value)
{
    return WriteIniStrings(path, section, {{std::string(key), std::string(value)}});
}

bool WriteIniStrings(const std::string& path, std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Names are trimmed like the reader trims them. A line break, a "]" in a section name or
    // a key the reader would not see as one would write lines other than the one intended.
    section = TrimIniBlanks(section);
    if (section.empty() || HasLineBreak(section) || section.find(']') != std::string_view::npos)
        return false;
    for (const auto& [key, value] : entries) {
        std::string_view k = TrimIniBlanks(key);
        if (k.empty() || HasLineBreak(k) || k.find('=') != std::string_view::npos || k.front() == '[' ||
            k.front() == ';' || HasLineBreak(value))
            return false;
    }

    const std::string target = FindFileIgnoringCase(path);
    std::error_code ec;
    const bool exists = std::filesystem::exists(target, ec);
    std::string original;
    if (exists && !ReadWholeFile(target, original))
        return false;  // never replace a file that could not be read

    IniText ini = SplitIni(original);
    std::string_view eol = DefaultEol;
    for (const Line& line : ini.lines) {
        if (!line.eol.empty() && line.eol.back() == '\n') {  // a lone CR breaks no line
            eol = line.eol;
            break;
        }
    }
    const std::string eolText(eol);
    for (const auto& [key, value] : entries)
        SetKey(ini, section, TrimIniBlanks(key), value, eolText);

    std::string out;
    out.reserve(original.size() + 64);
    for (const Line& line : ini.lines)
        out += line.bytes + line.eol;
    if (exists && out == original)
        return true;
    return WriteFileAtomically(target, out.data(), out.size());
}

std::string FindFileIgnoringCase(const std::string& path)
{
#ifdef _WIN32
    return path;
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(path, ec))
        return path;
    const fs::path p(path);
    const std::string name = p.filename().string();
    if (name.empty())
        return path;
    const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::vector<std::string> matches;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameName(it->path().filename().string(), name))
            matches.push_back(it->path().filename().string());
    }
    if (matches.empty())
        return path;
    std::sort(matches.begin(), matches.end());  // deterministic when several differ in case
    return (p.has_parent_path() ? (p.parent_path() / matches.front()).string() : matches.front());
#endif
}

}  // namespace rk
