#pragma once
// The checks around a write: the radio's band against the band of the data before anything is
// written, and the radio read back against what was sent (or what a data file would send).

#include <optional>
#include <string>
#include <vector>

#include "core/catalog/models_and_bands.h"
#include "core/compare/image_diff.h"
#include "core/lang/messages.h"
#include "core/lang/notice.h"
#include "core/link/sent_image.h"
#include "core/state/program_data.h"

namespace rk {

class IniFile;

// The radio (its memory as read) holds another band code than the data in `all` would stamp
// into the ident block: BandError naming the radio's band and the data's. Nothing when they
// agree.
// The bands are named in the language of `messages`, or as scripts read them without it.
std::optional<Notice> BandMismatch(const RadioBytes& radio, const ProgramData& all, const BandList& bands);
std::optional<Notice> BandMismatch(const RadioBytes& radio, const ProgramData& all, const BandList& bands,
                                   const MessageTable& messages);

// A stretch of radio memory of one owner (a channel field, a setting, ...) that the radio holds
// otherwise than expected.
struct MemoryDifference {
    int address = 0;  // first radio address of the stretch
    int length = 0;
    std::string owner;  // "channel 3 rx", "function setting Squelch level", "offset 0x10"
    std::vector<std::uint8_t> radio, expected;
};

// Where the radio address lies, in the program's terms (as the comparison of images names it),
// in the words given (by default those scripts use).
std::string AddressOwner(int address, const PlaceWords& words = PlaceWords{});

// The stretches where `radio` differs from `expected`, in address order; differing bytes of one
// owner in a row form one stretch. With skipWriteTime the write time (which every write stamps
// anew) is left out.
std::vector<MemoryDifference> CompareRadioMemory(const RadioBytes& expected, const RadioBytes& radio,
                                                 bool skipWriteTime);

// VerifyError naming the first difference: its radio address ("0x40"), its owner in the
// language of `messages` and `languageFile` (as the windows name it), both values.
Notice VerifyNotice(const MemoryDifference& first, const MessageTable& messages, const IniFile* languageFile);

// The bytes as "25 50 00 45".
std::string HexBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace rk
