/*
 * Compares what the radio holds with what the data expects. BandMismatch reads the band code byte
 * from the radio memory and checks it against the code of the data's band text. CompareRadioMemory
 * walks every radio address and groups the differing bytes into stretches by owner. VerifyNotice
 * turns one stretch into a message with hex values. Radio addresses and image offsets differ by
 * ImageOffset::RadioMemory throughout.
 */
#include "core/link/transfer_checks.h"

#include <cstdio>

#include "core/compare/image_diff.h"
#include "core/image/image.h"
#include "core/image/radio_address.h"

namespace rk {

namespace {

constexpr int ToRadio = -ImageOffset::RadioMemory;  // image offset + ToRadio = radio address
constexpr int BandCodeAddress = ImageOffset::BandCode + ToRadio;
constexpr int WriteTimeStart = ImageOffset::WriteTime + ToRadio;
constexpr int WriteTimeLength = 7;

// How a band is named: its text and code ("%1 (band code %2)"), or the code alone.
struct BandWords {
    std::string withCode, codeOnly;
};

std::string BandName(int code, const BandList& bands, const BandWords& words)
{
    const std::string text = bands.TextOf(code);
    // A band is named by its text only when that text maps back to the same code; an empty text,
    // or one that leads to another code, gives the code alone.
    if (!text.empty() && bands.CodeOf(text) == code)
        return FillNote(words.withCode, {text, std::to_string(code)});
    return FillNote(words.codeOnly, {std::to_string(code)});
}

std::optional<Notice> Mismatch(const RadioBytes& radio, const ProgramData& all, const BandList& bands,
                               const BandWords& words)
{
    const int radioCode = radio[BandCodeAddress];
    const int dataCode = bands.CodeOf(all.BandText);
    if (radioCode == dataCode)
        return std::nullopt;
    return Notice{Msg::BandError,
                  Note::BandMismatch,
                  {BandName(radioCode, bands, words), BandName(dataCode, bands, words)}};
}

}  // namespace

std::optional<Notice> BandMismatch(const RadioBytes& radio, const ProgramData& all, const BandList& bands)
{
    // Fixed English words, for callers that have no message table.
    return Mismatch(radio, all, bands, {"%1 (band code %2)", "band code %1"});
}

std::optional<Notice> BandMismatch(const RadioBytes& radio, const ProgramData& all, const BandList& bands,
                                   const MessageTable& messages)
{
    return Mismatch(radio, all, bands,
                    {messages.Text(Note::BandWithCode), messages.Text(Note::BandCodeOnly)});
}

std::string AddressOwner(int address, const PlaceWords& words)
{
    return DescribeImageOffset(address + ImageOffset::RadioMemory, words);
}

std::vector<MemoryDifference> CompareRadioMemory(const RadioBytes& expected, const RadioBytes& radio,
                                                 bool skipWriteTime)
{
    std::vector<MemoryDifference> out;
    // Starting at -2 means address 0 can never look adjacent to an earlier difference.
    int lastAddress = -2;
    for (int a = 0; a < link::TransferSize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        if (expected[i] == radio[i])
            continue;
        if (skipWriteTime && a >= WriteTimeStart && a < WriteTimeStart + WriteTimeLength)
            continue;
        // Owners here use the default words; VerifyNotice names the owner again in the user's
        // language.
        std::string owner = AddressOwner(a);
        // Bytes of one owner in a row are one difference; a byte without owner stands alone.
        if (!out.empty() && lastAddress == a - 1 && out.back().owner == owner &&
            HasOwner(a + ImageOffset::RadioMemory)) {
            // Example: radio addresses 0x40 and 0x41 both differ and have one owner; 0x40 opens
            // {0x40, 1, owner}, and 0x41 lengthens it to 2 and adds its byte to both value lists.
            out.back().length += 1;
        } else {
            out.push_back({a, 1, std::move(owner), {}, {}});
        }
        out.back().radio.push_back(radio[i]);
        out.back().expected.push_back(expected[i]);
        lastAddress = a;
    }
    return out;
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    for (const std::uint8_t b : bytes) {
        char hex[4];
        // Two hex digits and the terminator fit the 4-byte buffer; bytes are joined by single
        // spaces, so an empty list gives "".
        std::snprintf(hex, sizeof hex, "%02X", b);
        if (!out.empty())
            out += ' ';
        out += hex;
    }
    return out;
}

Notice VerifyNotice(const MemoryDifference& first, const MessageTable& messages, const IniFile* languageFile)
{
    const std::string owner = AddressOwner(first.address, PlaceWordsOf(messages, languageFile));
    return {Msg::VerifyError,
            Note::VerifyDiffers,
            {RadioAddressText(first.address), owner, HexBytes(first.radio), HexBytes(first.expected)}};
}

}  // namespace rk
