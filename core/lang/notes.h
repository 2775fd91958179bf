#pragma once
// Notes: the texts this program adds after a message of the table to say what happened (the
// value stored and its limits, what the radio reported, the device and the system's reason).
// They live in section [Notes] of the language file, one key each, with %1, %2 ... standing for
// the values; a key the file lacks keeps its built-in (Chinese) text, as the messages do.
//
// To add a note: one enumerator in `Note` and one row in the table of notes.cpp, then its key in
// data/Chinese.Ini and data/English.Ini (a test checks that both files have every note).

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

enum class Note {
    WriteIncomplete,
    // What a frequency entry did (after ErrRange / OutRange) and what a refused data file holds
    // (after ModError).
    FrequencyModelLimits,
    FrequencyBand,
    FrequencyNotNumberKept,
    FrequencyBeyondModel,
    // Why a typed tone or list item was refused (after ErrValue).
    ToneRefused,
    ChoiceRefused,
    FileTooShort,
    FileUnknownIdent,
    FileBadBand,
    // What the radio reported (after ModError).
    RadioUnknownIdent,
    RadioOtherModel,
    RadioBadBand,
    // Which serial device failed and why (after LPortError, or ComError when the device went
    // away), then the system's own words.
    PortNoPermission,
    PortNotFound,
    PortInUse,
    PortLost,
    PortOther,
    PortSystemText,
    // What an import of a channel list did: why the file was refused, why a row was skipped,
    // what the store rules changed in a row (each shown with the row's line).
    CsvMissingColumns,
    CsvUnclosedQuote,
    CsvChannelOutside,
    CsvBadValue,
    CsvBadMode,
    CsvBeyondModel,
    CsvRasterCut,
    CsvTxToneDropped,
    // Where a failed transfer stopped (after ComError, ModError, LPortError): the step, and the
    // blocks done (%1 of %2, the block's radio address %3).
    StoppedOpening,
    StoppedHandshake,
    StoppedIdent,
    StoppedBlock,
    // The checks around a write: the radio's band against the data's (after BandError), the
    // first byte the radio holds otherwise than it was sent (after VerifyError).
    BandMismatch,
    VerifyDiffers,
    // What a place in the image is called in a comparison or a failed check (%1 the channel,
    // %2 the column; a setting's label; an offset or a radio address), and an empty grid text.
    PlaceChannelField,
    PlaceSetting,
    PlaceOffset,
    PlaceRadioAddress,
    PlaceEmpty,
    PlaceFlags,
    PlaceSpareByte,
    PlacePasswordBox,
    PlaceNewPasswordBox,
    PlaceIdentBlock,
    PlacePassword,
    PlaceSerialNumber,
    PlaceWriteTime,
    // A band as the band check names it (%1 its text, %2 its code), or its code alone.
    BandWithCode,
    BandCodeOnly,
    // Why the backups folder could not be shown.
    NoFolderOpener,
    // Why a report did not come out (%1 the printer).
    PrintFailed,
    // How a write ended where the message alone does not say it: nothing reached the radio
    // (after a refusal or a failure before the first block), the read-back agreed (after WriteOk).
    NothingWritten,
    WriteVerified,
    // Where no transfer can start: what to check (%1 the settings file), the offer to look for
    // the radio at once, and the state of each port in the port dialog.
    NoRadioAdvice,
    OfferPortDialog,
    PortReady,
    PortBusy,
    PortDenied,
    PortMissing,
};
constexpr int NoteCount = 58;

// Key as written in section [Notes] ("WriteIncomplete") and the built-in text.
std::string_view NoteKey(Note id);
std::string_view BuiltInNote(Note id);
const std::array<Note, NoteCount>& AllNotes();

// The note texts of one language, indexed by Note.
using NoteTexts = std::array<std::string, NoteCount>;
NoteTexts BuiltInNotes();

// `text` with %1 .. %9 replaced by the values given (a % before anything else stays as it is).
std::string FillNote(std::string_view text, std::initializer_list<std::string_view> values);
std::string FillNote(std::string_view text, const std::vector<std::string>& values);

}  // namespace rk
