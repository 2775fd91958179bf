#pragma once
// What every fuzz target shares: a fresh program state over the built-in catalogue, and a
// check that stops the run with a readable report when an invariant breaks.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "core/catalog/catalog.h"
#include "core/image/image.h"
#include "tests/core/catalog_fixture.h"
#include "tests/support/temp_dir.h"

// Like assert, but also in builds without assertions, and it says what broke.
#define FUZZ_CHECK(condition, ...)                                                                           \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "\n*** invariant broken at %s:%d: %s\n", __FILE__, __LINE__, #condition);   \
            rk::fuzz::Explain(__VA_ARGS__);                                                                  \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace rk::fuzz {

// A file of that name in a folder of this run, in memory where the system has one. The folder
// goes when the run ends normally; a finding (abort) leaves it for a look.
inline std::string ScratchFile(const char* name)
{
    static const rk::test::TempDir dir("rk5100-fuzz", ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "");
    return dir / name;
}

inline void Explain() {}
inline void Explain(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
}

// The fuzz input read from the front, one field after the other, so that a seed can be written
// as a script (see make_seeds.py); zeros once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    bool empty() const { return n_ == 0; }
    std::uint8_t byte()
    {
        if (n_ == 0)
            return 0;
        --n_;
        return *p_++;
    }
    bool flag() { return byte() & 1; }
    int upTo(int max) { return byte() % (max + 1); }
    int range(int lo, int hi) { return lo + upTo(hi - lo); }
    int word() { return byte() << 8 | byte(); }
    // A length byte, then that many bytes (as far as the input goes).
    std::string text()
    {
        std::string t(byte(), '\0');
        for (char& c : t)
            c = static_cast<char>(byte());
        return t;
    }
    double number()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | byte();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    const std::uint8_t* p_;
    std::size_t n_;
};

// The state as the program has it after start-up: the first model and band, a new image, and
// recognisable bytes in the parts no load may touch.
struct FreshState : test::Catalog {
    FreshState()
    {
        ApplyBand(all, models, bands, 0, false);
        ParseBand(all.BandText, all.BandLow, all.BandHigh);
        NewImageDefaults(all, bands, {2024, 5, 17, 13, 45, 9});
        for (int i = 0; i < 16; ++i) {
            all.Image[i] = static_cast<std::uint8_t>(0x30 + i);
            all.Image[432 + i] = static_cast<std::uint8_t>(0xC0 + i);
        }
        all.PortName = "COM3";
        all.Modified = false;
    }
};

// Everything a load or an edit may change, as text (model, band, limits, flags, image).
inline std::string Snapshot(const ProgramData& all)
{
    return test::Describe(all) + "\nport=" + all.PortName;
}

}  // namespace rk::fuzz
