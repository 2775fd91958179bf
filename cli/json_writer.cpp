/*
 * Writes JSON text by hand without any parser. JsonString turns text into a quoted literal.
 * JsonObject collects key and value pairs in insertion order, escaping each key as it is added and
 * storing each value as finished JSON text. Compact, Pretty and the array helpers only join those
 * pieces. Nesting works by passing the output of one object or array to Raw, which inserts it
 * unchanged.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace rk::cli {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i)
{
    // The lead-byte ranges leave out C0, C1 and F5 to FF. The min checks then reject overlong
    // three- and four-byte forms. For example, E2 82 AC decodes to 0x20AC and passes as length 3,
    // while ED A0 80 decodes to 0xD800, a surrogate, and returns 0.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t len;
    unsigned min;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (i + len > s.size())
        return 0;
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    unsigned cp = c & (0x3F >> (len - 1));
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void AppendEscape(std::string& out, unsigned code)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", code);
    out += buf;
}

std::string Indent(int n)
{
    // A negative indent is treated as zero.
    return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), ' ');
}

}  // namespace

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t len = Utf8SequenceLength(text, i);
            if (len == 0) {
                // A stray byte is escaped as the code point of its own value, and only that one
                // byte is consumed, so the following bytes are read again from the next position.
                AppendEscape(out, c);
                ++i;
            } else {
                out.append(text.substr(i, len));
                i += len;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // DEL is escaped along with the C0 controls, even though JSON would accept it raw.
            if (c < 0x20 || c == 0x7F)
                AppendEscape(out, c);
            else
                out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
    return out;
}

JsonObject& JsonObject::String(std::string_view key, std::string_view value)
{
    return Raw(key, JsonString(value));
}

JsonObject& JsonObject::Integer(std::string_view key, long long value)
{
    return Raw(key, std::to_string(value));
}

JsonObject& JsonObject::Null(std::string_view key)
{
    return Raw(key, "null");
}

JsonObject& JsonObject::Boolean(std::string_view key, bool value)
{
    return Raw(key, value ? "true" : "false");
}

JsonObject& JsonObject::OptionalString(std::string_view key, const std::optional<std::string>& value)
{
    return value ? String(key, *value) : Null(key);
}

JsonObject& JsonObject::Raw(std::string_view key, std::string json)
{
    // The key is escaped here, and keys are not checked for duplicates, so a key added twice is
    // written twice.
    members_.emplace_back(JsonString(key), std::move(json));
    return *this;
}

std::string JsonObject::Compact() const
{
    std::string out = "{";
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += members_[i].first + ": " + members_[i].second;
    }
    return out + "}";
}

std::string JsonObject::Pretty(int indent) const
{
    // An empty object is "{}" on one line, with no line break inside.
    if (members_.empty())
        return "{}";
    std::string out = "{\n";
    for (std::size_t i = 0; i < members_.size(); ++i) {
        out += Indent(indent + 2) + members_[i].first + ": " + members_[i].second;
        // Every member but the last is followed by a comma, so there is no trailing comma.
        out += i + 1 < members_.size() ? ",\n" : "\n";
    }
    return out + Indent(indent) + "}";
}

std::string JsonArrayCompact(const std::vector<std::string>& elements)
{
    std::string out = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += elements[i];
    }
    return out + "]";
}

std::string JsonArrayLines(const std::vector<std::string>& elements, int indent)
{
    if (elements.empty())
        return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        out += Indent(indent + 2) + elements[i];
        out += i + 1 < elements.size() ? ",\n" : "\n";
    }
    return out + Indent(indent) + "]";
}

}  // namespace rk::cli
