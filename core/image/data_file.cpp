#include "core/image/data_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/catalog/catalog.h"
#include "core/common/atomic_file.h"
#include "core/common/hex_digits.h"
#include "core/image/image.h"

namespace rk {

namespace {

// Decimal digits only, the whole field; false for a short or garbled field.
bool DecimalField(std::string_view text, std::size_t pos, std::size_t len, int& value)
{
    if (pos + len > text.size())
        return false;
    int v = 0;
    for (char c : text.substr(pos, len)) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

// A band edge as the three digits the header holds; garbage cannot overflow them.
int BandEdgeDigits(double mhz)
{
    if (!(mhz >= 0))  // also NaN
        return 0;
    if (mhz >= 999)
        return 999;
    return static_cast<int>(std::lround(mhz));
}

std::string_view TrimBlanks(std::string_view s)
{
    // Blanks pad a short ident; a control byte there is no part of an ident either.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

FileResult Fail(FileResult::Status status, std::string detail)
{
    FileResult r;
    r.status = status;
    r.detail = std::move(detail);
    return r;
}

// A refused file: the ModError message with the note that says what the file holds.
FileResult Fail(FileResult::Status status, std::string detail, Note note, std::vector<std::string> values)
{
    FileResult r = Fail(status, std::move(detail));
    r.notice = Notice(Msg::ModError, note, std::move(values));
    return r;
}

}  // namespace

void EncodeFileHeader(std::uint8_t* header, int lastFF, std::string_view identText,
                      std::string_view bandDigits, std::string_view dateText)
{
    FillFF(header, std::min(lastFF, DataFileHeaderSize - 1));

    const std::string ident = std::string(identText) + "        ";
    for (int i = 0; i < 5; ++i)
        header[i] = static_cast<std::uint8_t>(ident[static_cast<std::size_t>(i)]);

    // Each pair of decimal digits goes into one byte as written ("47" -> 0x47). A pair that is
    // missing or no hex keeps the filler byte.
    for (std::size_t i = 0; i < 3; ++i) {
        if (2 * i + 2 > bandDigits.size())
            break;
        const int hi = HexDigitValue(bandDigits[2 * i]), lo = HexDigitValue(bandDigits[2 * i + 1]);
        if (hi >= 0 && lo >= 0)
            header[5 + i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }

    int v = 0;
    if (DecimalField(dateText, 0, 4, v)) {
        header[8] = static_cast<std::uint8_t>(v & 0xFF);
        header[9] = static_cast<std::uint8_t>(v >> 8);
    }
    constexpr std::size_t positions[] = {5, 8, 11, 14};  // month, day, hour, minute
    for (std::size_t i = 0; i < 4; ++i)
        if (DecimalField(dateText, positions[i], 2, v))
            header[10 + i] = static_cast<std::uint8_t>(v);
}

void DecodeFileHeader(const std::uint8_t* header, std::string& identText, std::string& bandDigits,
                      std::string& dateText)
{
    identText.assign(reinterpret_cast<const char*>(header), 5);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", unsigned{header[5]}, unsigned{header[6]},
                  unsigned{header[7]});
    bandDigits = buf;
    std::snprintf(buf, sizeof buf, "%u-%02u-%02u %02u:%02u",
                  static_cast<unsigned>(header[9] * 256 + header[8]), unsigned{header[10]},
                  unsigned{header[11]}, unsigned{header[12]}, unsigned{header[13]});
    dateText = buf;
}

std::string DataFileBytes(const ProgramData& all, const LocalDateTime& now)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d%03d", BandEdgeDigits(all.BandLow),
                  BandEdgeDigits(all.BandHigh));

    std::uint8_t file[DataFileSize];
    EncodeFileHeader(file, DataFileHeaderSize - 1, "P" + all.ModelIdent, digits, FormatYmdHm(now));
    std::copy(all.Image.begin() + DataFileHeaderSize, all.Image.end(), file + DataFileHeaderSize);
    return {reinterpret_cast<const char*>(file), sizeof file};
}

FileResult WriteDataFile(const std::string& path, ProgramData& all, const LocalDateTime& now)
{
    const std::string file = DataFileBytes(all, now);
    std::string error;
    if (!WriteFileAtomically(path, file.data(), file.size(), &error))
        return Fail(FileResult::IoError, error);
    all.Modified = false;
    return {};
}

FileResult ReadDataFile(const std::string& path, ProgramData& all, const RadioModelList& models,
                        const BandList& bands)
{
    // Bytes after offset 447 are ignored, so none are read: a huge file or a device that never
    // ends (/dev/zero) is answered at once instead of filling memory.
    std::string bytes;
    std::string error;
    if (!ReadFileStart(path, DataFileSize, bytes, &error))
        return Fail(FileResult::IoError, error);
    return ReadDataBytes(bytes, all, models, bands);
}

FileResult ReadDataBytes(std::string_view bytes, ProgramData& all, const RadioModelList& models,
                         const BandList& bands)
{
    // A short file would leave a mix of two images; refuse it instead of merging.
    if (bytes.size() < static_cast<std::size_t>(DataFileSize))
        return Fail(FileResult::ModError,
                    "the file holds " + std::to_string(bytes.size()) + " bytes instead of " +
                        std::to_string(DataFileSize),
                    Note::FileTooShort, {std::to_string(bytes.size()), std::to_string(DataFileSize)});
    const auto* file = reinterpret_cast<const std::uint8_t*>(bytes.data());

    std::string identText, bandDigits, dateText;
    DecodeFileHeader(file, identText, bandDigits, dateText);
    const std::string ident(TrimBlanks(std::string_view(identText).substr(1)));
    if (!models.FindByIdent(ident))
        return Fail(FileResult::ModError, "no model has the ident \"" + ident + "\"", Note::FileUnknownIdent,
                    {ident});

    int low = 0, high = 0;
    if (!DecimalField(bandDigits, 0, 3, low) || !DecimalField(bandDigits, 3, 3, high))
        return Fail(FileResult::ModError, "the band edges \"" + bandDigits + "\" are no numbers",
                    Note::FileBadBand, {bandDigits});

    // The band code inside the image, not the header, names the model and band.
    const int code = file[ImageOffset::BandCode];
    if (!ModelOfBandCode(models, bands, code))
        return Fail(FileResult::ModError, "no model offers the band \"" + bands.TextOf(code) + "\"",
                    Note::FileBadBand, {bands.TextOf(code)});

    // Everything is checked: build the new state aside and commit it in one step.
    ProgramData next = all;
    next.BandLow = low;
    next.BandHigh = high;
    std::copy(file + DataFileHeaderSize, file + DataFileSize, next.Image.begin() + DataFileHeaderSize);
    std::copy(file, file + 8, next.Image.begin());
    if (!ApplyBand(next, models, bands, code, true))
        return Fail(FileResult::ModError, "no model offers the band of the file", Note::FileBadBand,
                    {bands.TextOf(code)});
    NormalizeImage(next, bands);
    next.Modified = false;
    all = std::move(next);
    return {};
}

}  // namespace rk
