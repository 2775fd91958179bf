#pragma once
// The one reading rule for each kind of channel value a user types, pastes, picks or scripts:
// a tone, a frequency, an item of a two-item list. Each gives the exact value the text stands
// for, or refuses the text with a notice naming it and what is accepted. A text that cannot be
// read exactly is never turned into some other value: the caller keeps the old one. The grid,
// the channel editor, the tone picker, row paste, channel list import and `rk5100-cli edit`
// all read their texts here.
//
// Values read from a radio or a file are not read here: they are shown as they stand and go
// back into the record unchanged (ToneOfShownText).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/grid_layout.h"
#include "core/channels/tone.h"
#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

template <typename T> struct ValueReading {
    std::optional<T> value;         // the value read; empty when the text is refused
    std::optional<Notice> refusal;  // why it was refused, with the text and what is accepted

    bool Refused() const { return !value.has_value(); }
};

// The CTCSS tones a text may name, in Hz.
inline constexpr double LowestCtcss = 30.0;
inline constexpr double HighestCtcss = 290.0;

// The texts of the choice lists in every language the program offers (the Language list of the
// settings file, each from its language file in the data folder). A list text of any language
// is read as its item whatever language the windows show, so that a text copied from a window
// in one language, or a script written for it, means the same in the other.
std::vector<ChannelListTexts> ListTextsOfEveryLanguage(const ProgramData& all);

// A tone text, surrounding blanks and a trailing "Hz" allowed:
// - blank, "None", `noToneText` or the no-tone text of one of `languages`, in any letter
//   case: "" (no tone);
// - digits with at most one decimal, 30.0 .. 290.0: that CTCSS tone as "0.0" ("67" -> "67.0");
// - "D", three digits 0 .. 7 and "N" or "I", in any letter case: that DCS code in capitals
//   ("d023n" -> "D023N").
// Everything else is refused (ErrValue with ToneRefused): "12", "300", "D089N", "D0234N",
// "67..0", "88,5", "-1". A refusal names `noToneText`, the one shown.
ValueReading<std::string> ReadTone(std::string_view text, std::string_view noToneText = NoToneText,
                                   const std::vector<ChannelListTexts>& languages = {});

// A frequency in MHz: a decimal number with "." as the point, optionally followed by "MHz",
// surrounding blanks allowed ("446.00625", " 446 ", "446.5MHz"). Anything else is refused
// (ErrRange with FrequencyNotNumberKept): "46.2.5", "abc", "455,5", "nan", "1e3" and a blank
// text, whose meaning (delete the channel, clear TX) each caller decides before reading. The
// value read then goes through the entry rule (ApplyFrequencyEntryRule).
ValueReading<double> ReadFrequency(std::string_view text);

// An item of the two-item list of a choice column (Power .. BusyLock), given by its text in any
// letter case: the texts the window shows (`shown`), the built-in ones (the words the
// command-line program documents) or those of one of `languages`. The item's index; anything
// else is refused (ErrValue with ChoiceRefused naming the shown items).
ValueReading<int> ReadChoice(std::string_view text, GridColumn column, const ChannelListTexts& shown,
                             const std::vector<ChannelListTexts>& languages = {});

}  // namespace rk
