/*
 * Formats a transfer failure as text lines or as one compact JSON object, and builds it either
 * from a table message or from text of the command line's own.
 */
#include "cli/transfer_failure.h"

#include "cli/json_writer.h"

namespace rk::cli {

std::vector<std::string> TransferFailure::Lines() const
{
    std::string first = "error: ";
    // Example: key "ComError", text T and detail D give "error: ComError: T (D)"; without a key or
    // a detail, only "error: T".
    if (!key.empty())
        first += key + ": ";
    first += text;
    if (!detail.empty())
        first += " (" + detail + ")";
    std::vector<std::string> lines{first};
    lines.insert(lines.end(), notes.begin(), notes.end());
    return lines;
}

std::string TransferFailure::Json() const
{
    // Each note is escaped as a JSON string first, so the array can go in as raw text; exitCode is
    // not part of the object.
    std::vector<std::string> noteTexts;
    for (const std::string& n : notes)
        noteTexts.push_back(JsonString(n));
    JsonObject o;
    if (key.empty())
        o.Null("key");
    else
        o.String("key", key);
    o.String("text", text).String("detail", detail).Raw("notes", JsonArrayCompact(noteTexts));
    if (signal.empty())
        o.Null("signal");
    else
        o.String("signal", signal);
    return o.Compact();
}

TransferFailure MessageFailureOf(const MessageTable& messages, Msg id, std::string detail)
{
    TransferFailure f;
    f.key = std::string(MessageKey(id));
    f.text = messages.Text(id);
    f.detail = std::move(detail);
    return f;
}

TransferFailure OwnFailure(std::string text, std::string detail)
{
    TransferFailure f;
    f.text = std::move(text);
    f.detail = std::move(detail);
    return f;
}

void PrintFailure(const TransferFailure& failure, std::FILE* out, const std::string& prefix)
{
    for (const std::string& line : failure.Lines())
        std::fprintf(out, "%s%s\n", prefix.c_str(), line.c_str());
}

}  // namespace rk::cli
