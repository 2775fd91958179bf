/*
 * Turns one ImageDifference into either a readable line or a one-line JSON object. DifferenceText
 * builds a subject from the difference's kind (a channel and field, a function setting by name, or
 * a byte offset with an optional owner) and then appends both values joined by "->". In English
 * runs, field and owner names are printed as the difference carries them. Other runs translate
 * them through the language file and message table. DifferenceJson ignores the run language and
 * writes the difference's own names and numbers.
 */
#include "cli/difference_output.h"

#include <cstdio>

#include "cli/cli_language.h"
#include "cli/cli_texts.h"
#include "cli/json_writer.h"
#include "core/channels/channel_texts.h"

namespace rk::cli {

namespace {

// English runs name fields and byte owners as scripts know them ("rx_tone", "serial number");
// other runs as the windows of that language do.
bool NamesInRunLanguage()
{
    return RunLanguage() != CliLanguage::English;
}

// Searches ChannelFieldNames only in non-English runs. In an English run, or when no entry
// matches, the difference's own name is returned unchanged.
std::string FieldTitle(const ImageDifference& difference, const IniFile& languageFile)
{
    if (NamesInRunLanguage())
        for (const ChannelFieldName& field : ChannelFieldNames)
            if (field.name == difference.name)
                return ChannelFieldTitle(field.field, &languageFile);
    return difference.name;
}

}  // namespace

std::string DifferenceText(const ImageDifference& difference, const MessageTable& messages,
                           const IniFile& languageFile)
{
    // An empty side is printed as the Empty text, so "a -> " never ends in nothing and an empty
    // grid cell stays visible.
    auto shown = [](const std::string& text) { return text.empty() ? Say(CliText::Empty) : text; };
    std::string what;
    switch (difference.kind) {
    case DifferenceKind::ChannelField:
        what = Say(CliText::ChannelWord, {std::to_string(difference.channel)}) + " " +
            FieldTitle(difference, languageFile);
        break;
    case DifferenceKind::FunctionSetting: what = Say(CliText::FunctionSettingWord, {difference.name}); break;
    case DifferenceKind::Byte: {
        char hex[8];
        // "%03X" pads to at least three hex digits: offset 22 prints "0x016" and offset 352 prints
        // "0x160".
        std::snprintf(hex, sizeof hex, "0x%03X", static_cast<unsigned>(difference.offset));
        what = Say(CliText::OffsetWord, {hex});
        // The owner is added only when the difference names one. Non-English runs describe the
        // offset again in the run's words, while English runs keep the name as given.
        if (!difference.name.empty())
            what = Say(CliText::OffsetOwner,
                       {what,
                        NamesInRunLanguage()
                            ? DescribeImageOffset(difference.offset, PlaceWordsOf(messages, &languageFile))
                            : difference.name});
        break;
    }
    }
    return what + ": " + shown(difference.a) + " -> " + shown(difference.b);
}

std::string DifferenceJson(const ImageDifference& d)
{
    JsonObject o;
    switch (d.kind) {
    case DifferenceKind::ChannelField:
        o.String("kind", "channel").Integer("channel", d.channel).String("field", d.name);
        break;
    case DifferenceKind::FunctionSetting: o.String("kind", "setting").String("setting", d.name); break;
    case DifferenceKind::Byte:
        o.String("kind", "byte");
        if (!d.name.empty())
            o.String("owner", d.name);
        break;
    }
    // Every kind ends with offset, a and b after its own members, so each object keeps the order
    // kind, kind-specific members, offset, a, b.
    return o.Integer("offset", d.offset).String("a", d.a).String("b", d.b).Compact();
}

}  // namespace rk::cli
