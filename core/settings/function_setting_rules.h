#pragma once
// What the function-setting window does to the image, without the window: the byte written
// for a control's code, what a list shows for a code it has no entry for, the orders of loading
// and storing, and the printed function-setting rows. The command-line program and the
// printed summary without a window use the same routines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/function_settings.h"
#include "core/state/program_data.h"

namespace rk {

class IniFile;
class MessageTable;
struct PrintLineRecord;

inline constexpr std::string_view FunctionFormName = "fBFunSet";
inline constexpr std::string_view FunctionFormCaption = "Function Setting";

// The settings in the order the window loads them (320, 321, 322, 323, then 304 .. 319) and
// in the order it stores them (304 .. 319, then 320 .. 323).
std::vector<const FunctionSetting*> FunctionSettingsLoadOrder();
std::vector<const FunctionSetting*> FunctionSettingsStoreOrder();

// Which entries of a setting's list a language file translates: none of the squelch digits,
// only the first of the TX time-out ("Off"), all of the others.
enum class ListTranslation { AllEntries, NoEntry, FirstEntryOnly };
ListTranslation SettingListTranslation(const FunctionSetting& setting);

// A check box is ticked only when a whole byte is exactly 1, or when bit 0 is set.
bool SettingTicked(const FunctionSetting& setting, const ImageBytes& image);

// Writes a control's code into the image:
//  - list: the entry's code; -1 (no selection) stores 255, and a nibble 15, so the 255 a new
//    image gives the hidden boxes survives a store;
//  - check box: 1 or 0 over the whole byte, or bit 0 alone (bits 1..7 stay);
//  - spin box: the code is the shown gain level less VoxGainLevelMin.
void StoreSettingCode(ImageBytes& image, const FunctionSetting& setting, int code);

// The entry a list selects for a code; nothing when the list has no such entry.
std::optional<int> EntryOfCode(const FunctionSetting& setting, int code);
// What a list shows for a code it has no entry for (TX time-out 11..30, which a load admits;
// the hidden boxes' 255). The window offers this text as an extra entry standing for the code
// itself, so the code is kept unchanged until the user picks another entry.
std::string UnlistedCodeText(int code);
// The displayed text of a list or spin box for a code ("" for a check box).
std::string SettingText(const FunctionSetting& setting, int code);
// The names and texts of the settings in one language: those of the window translated by
// section [fBFunSet] of `languageFile` (the built-in texts without one). The window, the
// printed summary, `rk5100-cli show` and every comparison of images name a setting and its
// value through these routines, so all of them say "Side Key: Monitor" alike.
//
// The caption of the setting's label, or of its check box.
std::string SettingLabel(const FunctionSetting& setting, const IniFile* languageFile = nullptr);
// What the image's setting reads as to a user: the list entry or the gain level, and for a
// check box the Open / Close message, as the printed summary has it.
std::string ShownSettingText(const FunctionSetting& setting, const ImageBytes& image,
                             const MessageTable& messages, const IniFile* languageFile = nullptr);
// The window's caption, "Function Setting" or its translation.
std::string FunctionFormCaptionIn(const IniFile* languageFile);

// The texts the printed function-setting rows are made of, as the window shows them: the table
// and a language file (TableFunctionTexts).
class FunctionSettingTexts {
public:
    virtual ~FunctionSettingTexts() = default;
    virtual std::string FormCaption() const = 0;
    virtual bool LabelShown(std::string_view labelName) const = 0;
    // The component a label names in its hint ("L1" -> "cbSQvelch").
    virtual std::string LabelHint(std::string_view labelName) const = 0;
    // Caption of a label or check box; displayed text of a list or spin box.
    virtual std::string Text(std::string_view component) const = 0;
    virtual bool Ticked(std::string_view checkBox) const = 0;
};

// Appends the 15 function-setting rows of the printed summary (group 9): one per shown label
// L1 .. L13 with its box's text, then "Clew Voice", "High Vol Inhibit Tx",
// "Low Vol Inhibit Tx" and "VOX Function" with the Open / Close message, then the VOX gain
// level. "VOX Inhibit OnReceive" is not printed.
void AppendFunctionPrintRows(std::vector<PrintLineRecord>& rows, const FunctionSettingTexts& texts,
                             const MessageTable& messages);

// The window's texts without a window: the image read through the table, and with a language
// file its section [fBFunSet] applied as the window's translation would apply it (captions,
// list entries, as SettingListTranslation says).
class TableFunctionTexts : public FunctionSettingTexts {
public:
    TableFunctionTexts(const ImageBytes& image, const IniFile* languageFile);

    std::string FormCaption() const override;
    bool LabelShown(std::string_view labelName) const override;
    std::string LabelHint(std::string_view labelName) const override;
    std::string Text(std::string_view component) const override;
    bool Ticked(std::string_view checkBox) const override;

private:
    const ImageBytes& image_;
    const IniFile* file_;
};

}  // namespace rk
