/*
 * Turns the function-setting table into image writes, displayed texts and printed rows.
 * StoreSettingCode and StoredCode are the write and read sides of a setting's byte, nibble or bit.
 * SettingText maps a code to a list entry, a spin level or "(n)", and TranslatedSettingText then
 * looks that text up in section [fBFunSet] through FormText. AppendFunctionPrintRows asks for
 * every text through the FunctionSettingTexts interface. TableFunctionTexts answers those requests
 * from the image and the language file with the same label and value routines the other callers
 * use.
 */
#include "core/settings/function_setting_rules.h"

#include <algorithm>

#include "core/common/ini_file.h"
#include "core/lang/messages.h"
#include "core/state/print_datasets.h"

namespace rk {

namespace {

// FunctionSettingsLoadOrder rotates the store order at the first setting whose offset is at least
// this value, so 320..323 move ahead of 304..319.
constexpr int FirstLoadedOffset = 320;  // loading starts with "Clew Voice" and the lists after it

// The check boxes that are printed, in print order.
constexpr std::string_view PrintedChecks[] = {"cbBeepTone", "cbVolhigh", "cbVolLow", "chVoxFun"};
// AppendFunctionPrintRows tries the label names L1 .. L13 in turn.
constexpr int LabelCount = 13;

// Returns a reference so StoreSettingCode can change single bits of the byte in place.
std::uint8_t& ByteOf(ImageBytes& image, const FunctionSetting& s)
{
    return image[static_cast<std::size_t>(s.offset)];
}

// Linear search of the table by label name; the first match wins and nullptr means no setting has
// that label.
const FunctionSetting* FindByLabel(std::string_view labelName)
{
    for (const FunctionSetting& s : FunctionSettings())
        if (s.labelName == labelName)
            return &s;
    return nullptr;
}

}  // namespace

// The result is 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 316 (RX), 316 (TX), 317, 318,
// 319, 320, 321, 322, 323; no setting uses 314 or 315.
std::vector<const FunctionSetting*> FunctionSettingsStoreOrder()
{
    std::vector<const FunctionSetting*> order;
    for (const FunctionSetting& s : FunctionSettings())
        order.push_back(&s);
    // Ascending offset; of the two shapes in byte 316 the RX (low) half first.
    std::stable_sort(order.begin(), order.end(), [](const FunctionSetting* a, const FunctionSetting* b) {
        if (a->offset != b->offset)
            return a->offset < b->offset;
        // Byte 316 is the only offset shared by two settings, so this tie-break only decides
        // cxRxShape before cxTxShape.
        return a->part == SettingPart::LowNibble && b->part != SettingPart::LowNibble;
    });
    return order;
}

std::vector<const FunctionSetting*> FunctionSettingsLoadOrder()
{
    std::vector<const FunctionSetting*> order = FunctionSettingsStoreOrder();
    // If no setting had an offset of 320 or more, find_if would return end and the rotate would
    // leave the store order unchanged.
    const auto first = std::find_if(order.begin(), order.end(),
                                    [](const FunctionSetting* s) { return s->offset >= FirstLoadedOffset; });
    std::rotate(order.begin(), first, order.end());
    return order;
}

// Chosen by control name, so a list renamed in the table falls back to AllEntries.
ListTranslation SettingListTranslation(const FunctionSetting& setting)
{
    if (setting.control == "cbSQvelch")
        return ListTranslation::NoEntry;
    if (setting.control == "cbTxTimeout")
        return ListTranslation::FirstEntryOnly;
    return ListTranslation::AllEntries;
}

// For a whole byte only the value 1 ticks, so 2 or 255 reads as unticked; for Bit0 StoredCode has
// already masked off bits 1..7.
bool SettingTicked(const FunctionSetting& setting, const ImageBytes& image)
{
    return StoredCode(setting, image) == 1;
}

void StoreSettingCode(ImageBytes& image, const FunctionSetting& setting, int code)
{
    std::uint8_t& byte = ByteOf(image, setting);
    const auto value = static_cast<std::uint8_t>(code & 0xFF);  // -1 (no selection) is 255
    switch (setting.part) {
    // A check box over a whole byte is normalised to 0 or 1, so any code other than 1 clears it;
    // list and spin codes are stored as the low 8 bits.
    case SettingPart::Byte: byte = setting.kind == SettingControl::Check ? (code == 1 ? 1 : 0) : value; break;
    case SettingPart::Bit0: byte = static_cast<std::uint8_t>((byte & 0xFE) | (code & 0x01)); break;
    // The high nibble is kept, e.g. byte 0x12 (TX 1, RX 2) with RX code 0 becomes 0x10; code -1
    // stores 15 here.
    case SettingPart::LowNibble: byte = static_cast<std::uint8_t>((byte & 0xF0) | (value & 0x0F)); break;
    case SettingPart::HighNibble:
        // The low nibble is kept, e.g. byte 0x12 with TX code 2 becomes 0x22.
        byte = static_cast<std::uint8_t>(((value & 0x0F) << 4) | (byte & 0x0F));
        break;
    }
}

// Spin and check settings have no items, so this is nothing for them whatever the code.
std::optional<int> EntryOfCode(const FunctionSetting& setting, int code)
{
    if (code >= 0 && static_cast<std::size_t>(code) < setting.items.size())
        return code;
    return std::nullopt;
}

// For example, the 255 of a hidden box reads "(255)".
std::string UnlistedCodeText(int code)
{
    return "(" + std::to_string(code) + ")";
}

std::string SettingText(const FunctionSetting& setting, int code)
{
    switch (setting.kind) {
    case SettingControl::List:
        if (const std::optional<int> entry = EntryOfCode(setting, code))
            return std::string(setting.items[static_cast<std::size_t>(*entry)]);
        return UnlistedCodeText(code);
    case SettingControl::Spin:  // the spin box holds its value within 1 .. 9
        // Code 0 shows 1 and code 8 shows 9; a code outside 0..8, such as 255, is clamped to 9.
        return std::to_string(std::clamp(code + VoxGainLevelMin, VoxGainLevelMin, VoxGainLevelMax));
    case SettingControl::Check: break;
    }
    return {};
}

namespace {

// Without a language file, or without the key in [fBFunSet], the built-in text is returned.
std::string FormText(const IniFile* languageFile, const std::string& key, std::string_view text)
{
    return languageFile ? languageFile->ReadString(FunctionFormName, key, text) : std::string(text);
}

// The displayed text of a list or spin box for a code, translated as the window's lists are:
// never the squelch digits, only the first entry of the TX time-out, never a code without an
// entry.
std::string TranslatedSettingText(const FunctionSetting& setting, int code, const IniFile* languageFile)
{
    const std::string text = SettingText(setting, code);
    if (setting.kind != SettingControl::List)
        return text;
    const std::optional<int> entry = EntryOfCode(setting, code);
    const ListTranslation translation = SettingListTranslation(setting);
    if (!entry || translation == ListTranslation::NoEntry ||
        (translation == ListTranslation::FirstEntryOnly && *entry > 0))
        return text;
    // The key is "<control>.<entry>", e.g. "cxScan.1" for the "On" of code 1; TX time-out code 3
    // keeps its built-in "90", and an unlisted code keeps "(n)".
    return FormText(languageFile, std::string(setting.control) + "." + std::to_string(*entry), text);
}

}  // namespace

std::string SettingLabel(const FunctionSetting& setting, const IniFile* languageFile)
{
    // List boxes are captioned by their label ("L5.Caption"), the gain level by "Label8.Caption",
    // and check boxes by their own control ("cbBeepTone.Caption").
    const std::string_view component = setting.labelName.empty() ? setting.control : setting.labelName;
    return FormText(languageFile, std::string(component) + ".Caption", setting.label);
}

std::string ShownSettingText(const FunctionSetting& setting, const ImageBytes& image,
                             const MessageTable& messages, const IniFile* languageFile)
{
    // A check box shows the Open or Close message, not its caption.
    if (setting.kind == SettingControl::Check)
        return messages.Text(SettingTicked(setting, image) ? Msg::Open : Msg::Close);
    return TranslatedSettingText(setting, StoredCode(setting, image), languageFile);
}

std::string FunctionFormCaptionIn(const IniFile* languageFile)
{
    return FormText(languageFile, std::string(FunctionFormName) + ".Caption", FunctionFormCaption);
}

void AppendFunctionPrintRows(std::vector<PrintLineRecord>& rows, const FunctionSettingTexts& texts,
                             const MessageTable& messages)
{
    // The caption is read once and used as TypeName of every row this call appends.
    const std::string typeName = texts.FormCaption();
    auto append = [&](std::string field, std::string value) {
        PrintLineRecord r;
        r.TypeID = PrintGroupFunctions;
        r.TypeName = typeName;
        r.AField = std::move(field);
        r.AValue = std::move(value);
        rows.push_back(std::move(r));
    };
    // With the table, L9, L10 and L12 are hidden, so 10 label rows result; the four check boxes
    // and the gain level then make 15.
    for (int n = 1; n <= LabelCount; ++n) {
        const std::string label = "L" + std::to_string(n);
        if (texts.LabelShown(label))
            append(texts.Text(label), texts.Text(texts.LabelHint(label)));
    }
    for (std::string_view check : PrintedChecks)
        append(texts.Text(check), messages.Text(texts.Ticked(check) ? Msg::Open : Msg::Close));
    // Through TableFunctionTexts, "Label8" resolves by label to the caption, and "seVoxLevel"
    // resolves by control to the gain level text.
    if (const FunctionSetting* gain = FindFunctionSetting("seVoxLevel"))
        append(texts.Text(gain->labelName), texts.Text(gain->control));
}

// Only references are kept, so the image and the language file must outlive this object.
TableFunctionTexts::TableFunctionTexts(const ImageBytes& image, const IniFile* languageFile)
    : image_(image), file_(languageFile)
{}

std::string TableFunctionTexts::FormCaption() const
{
    return FunctionFormCaptionIn(file_);
}

bool TableFunctionTexts::LabelShown(std::string_view labelName) const
{
    const FunctionSetting* s = FindByLabel(labelName);
    // An unknown label name and a hidden setting both answer false.
    return s && !s->hidden;
}

std::string TableFunctionTexts::LabelHint(std::string_view labelName) const
{
    const FunctionSetting* s = FindByLabel(labelName);
    return s ? std::string(s->control) : std::string();
}

// Label names are tried before control names; a check box's control gives its caption, a list or
// spin control its value, and an unknown name "".
std::string TableFunctionTexts::Text(std::string_view component) const
{
    if (const FunctionSetting* s = FindByLabel(component))
        return SettingLabel(*s, file_);
    const FunctionSetting* s = FindFunctionSetting(component);
    if (!s)
        return {};
    if (s->kind == SettingControl::Check)
        return SettingLabel(*s, file_);
    return TranslatedSettingText(*s, StoredCode(*s, image_), file_);
}

bool TableFunctionTexts::Ticked(std::string_view checkBox) const
{
    const FunctionSetting* s = FindFunctionSetting(checkBox);
    // False for an unknown name and for any setting that is not a check box.
    return s && s->kind == SettingControl::Check && SettingTicked(*s, image_);
}

}  // namespace rk
