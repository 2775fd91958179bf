// Opening a data file: any bytes of any length. A refused file changes nothing; an accepted one
// becomes the image exactly, and saving it and opening it again gives the same image. The
// header codec is run on the same bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/image/data_file.h"
#include "fuzz_support.h"

namespace rk::fuzz {
namespace {

void CheckHeaderCodec(const std::uint8_t* header)
{
    std::string ident, band, date;
    DecodeFileHeader(header, ident, band, date);
    FUZZ_CHECK(ident.size() == 5 && band.size() == 6);
    const int year = header[8] | header[9] << 8;
    const bool plainDate = year >= 1000 && year <= 9999 &&
        std::all_of(header + 10, header + 14, [](std::uint8_t b) { return b <= 99; });
    std::uint8_t again[DataFileHeaderSize];
    std::fill(std::begin(again), std::end(again), 0x00);
    EncodeFileHeader(again, DataFileHeaderSize - 1, ident, band, date);
    FUZZ_CHECK(again[14] == 0xFF && again[15] == 0xFF);
    // Everything a header can say survives decoding and encoding again (a date whose fields
    // do not fit their columns cannot).
    FUZZ_CHECK(std::equal(header, header + 8, again), "ident " + ident + " band " + band);
    if (plainDate)
        FUZZ_CHECK(std::equal(header + 8, header + 14, again + 8), "date " + date);
}

void CheckEncodeAnyText(FuzzedDataProvider& in)
{
    std::uint8_t header[DataFileHeaderSize + 8];
    std::fill(std::begin(header), std::end(header), 0xA5);
    const int lastFF = in.ConsumeIntegralInRange(-20, 40);
    const std::string ident = in.ConsumeRandomLengthString(16);
    const std::string band = in.ConsumeRandomLengthString(16);
    const std::string date = in.ConsumeRandomLengthString(32);
    EncodeFileHeader(header, lastFF, ident, band, date);
    // Never a byte beyond the header.
    FUZZ_CHECK(
        std::all_of(header + DataFileHeaderSize, std::end(header), [](std::uint8_t b) { return b == 0xA5; }));
}

}  // namespace
}  // namespace rk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace rk;
    using namespace rk::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    FreshState s;
    const std::string before = Snapshot(s.all);
    const FileResult r = ReadDataBytes(bytes, s.all, s.models, s.bands);
    if (!r.ok()) {
        FUZZ_CHECK(Snapshot(s.all) == before, r.detail);
        FUZZ_CHECK(!r.detail.empty());
    } else {
        const ProgramData& all = s.all;
        FUZZ_CHECK(size >= static_cast<std::size_t>(DataFileSize));
        FUZZ_CHECK(!all.Modified && all.CurrentModel != nullptr);
        FUZZ_CHECK(std::equal(data, data + 8, all.Image.begin()), "header bytes 0..7");
        FUZZ_CHECK(all.BandLow <= all.BandHigh && all.ModelLow <= all.ModelHigh);
        // Offsets 8..15 (the new password) are no part of a file.
        FreshState fresh;
        FUZZ_CHECK(std::equal(all.Image.begin() + 8, all.Image.begin() + 16, fresh.all.Image.begin() + 8));

        // Opening it once more changes nothing: the load is already normal.
        ProgramData again = all;
        FUZZ_CHECK(ReadDataBytes(bytes, again, s.models, s.bands).ok());
        FUZZ_CHECK(Snapshot(again) == Snapshot(all), "a second open differs");

        // Saved and opened again, the image is the same.
        const FileResult saved = WriteDataFile(ScratchFile("saved.dat"), again, {2024, 5, 17, 13, 45, 9});
        FUZZ_CHECK(saved.ok(), saved.detail);
        FreshState other;
        const FileResult reopened =
            ReadDataFile(ScratchFile("saved.dat"), other.all, other.models, other.bands);
        FUZZ_CHECK(reopened.ok(), reopened.detail);
        FUZZ_CHECK(std::equal(all.Image.begin() + 16, all.Image.end(), other.all.Image.begin() + 16),
                   Snapshot(all) + "\n--- after save and open ---\n" + Snapshot(other.all));
        // Each state has its own catalogue: the models compare by name.
        FUZZ_CHECK(other.all.CurrentModel->Name == all.CurrentModel->Name &&
                   other.all.BandText == all.BandText);
    }

    if (size >= static_cast<std::size_t>(DataFileHeaderSize))
        CheckHeaderCodec(data);
    FuzzedDataProvider in(data, size);
    CheckEncodeAnyText(in);
    return 0;
}
