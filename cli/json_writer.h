#pragma once
// The little JSON the command-line program prints: quoted strings and objects whose members
// are written in the order they are added.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rk::cli {

// The text as a JSON string literal, quotes included. Valid UTF-8 passes through; control
// characters are escaped, and a byte that is no part of valid UTF-8 is written as the
// character of that code (\u00XX), so the output is always valid JSON.
std::string JsonString(std::string_view text);

class JsonObject {
public:
    JsonObject& String(std::string_view key, std::string_view value);
    JsonObject& Integer(std::string_view key, long long value);
    JsonObject& Null(std::string_view key);
    JsonObject& Boolean(std::string_view key, bool value);
    JsonObject& OptionalString(std::string_view key, const std::optional<std::string>& value);
    JsonObject& Raw(std::string_view key, std::string json);  // a value already in JSON

    // {"a": 1, "b": "x"} on one line.
    std::string Compact() const;
    // One member per line, indented by `indent` + 2 blanks; the braces at `indent`.
    std::string Pretty(int indent = 0) const;

private:
    std::vector<std::pair<std::string, std::string>> members_;  // key literal, value
};

// [a, b, c] on one line, and one element per line.
std::string JsonArrayCompact(const std::vector<std::string>& elements);
std::string JsonArrayLines(const std::vector<std::string>& elements, int indent);

}  // namespace rk::cli
