#pragma once
// MessageTable: the message texts of the program, named by their language-file keys: the 22 of
// the dialogs, then those of the checks around a transfer (the band, the read-back).

#include <array>
#include <string>
#include <string_view>

#include "core/lang/notes.h"

namespace rk {

enum class Msg {
    Confirmation,
    ExitProgram,
    SaveProgram,
    Channel,
    Info,
    OutRange,
    Caution,
    FChBigT,
    Close,
    Open,
    ComError,
    ModError,
    PwdError,
    ClearData,
    Modforce,
    All,
    ErrRange,
    ModelType,
    Frequency,
    ReadOk,
    WriteOk,
    LPortError,
    BandError,
    VerifyError,
    ErrValue
};
constexpr int MessageCount = 25;

class MessageTable {
public:
    std::string Confirmation, ExitProgram, SaveProgram, Channel, Info, OutRange, Caution, FChBigT, Close,
        Open, ComError, ModError, PwdError, ClearData, Modforce, All, ErrRange, ModelType, Frequency, ReadOk,
        WriteOk, LPortError, BandError, VerifyError, ErrValue;

    // The notes that follow messages (section [Notes] of the language file).
    NoteTexts Notes = BuiltInNotes();

    // The text of a message by its id.
    const std::string& Text(Msg id) const;
    std::string& Text(Msg id);
    const std::string& Text(Note id) const { return Notes[static_cast<std::size_t>(id)]; }
};

// Key as written in the language file ("ReadOk"), and the built-in (Chinese, UTF-8) text.
std::string_view MessageKey(Msg id);
std::string_view BuiltInText(Msg id);
const std::array<Msg, MessageCount>& AllMessages();

// All fields set to their built-in texts.
MessageTable BuiltInMessages();

// Reads sections [Language] and [Notes] of <dir><languageName>.Ini; every key the file lacks
// keeps its built-in text. A missing file is no error.
void LoadMessages(MessageTable& messages, const std::string& dir, const std::string& languageName);

}  // namespace rk
