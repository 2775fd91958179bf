#pragma once
// Random texts near good entries, as users produce them by mistake: a good value with a typo,
// a letter in the wrong case, a comma for the point, an extra dot, a stray letter, blanks,
// non-ASCII characters, long runs of digits. The property tests feed them to a reading rule
// through each of its routes.

#include <random>
#include <string>
#include <vector>

namespace rk::test {

inline const std::vector<std::string>& ToneSeeds()
{
    static const std::vector<std::string> seeds = {"67.0",  "88.5", "254.1", "30",  "290.0", "D023N", "d754i",
                                                   "D245I", "None", "none",  "100", "D023N", "无"};
    return seeds;
}

inline const std::vector<std::string>& FrequencySeeds()
{
    static const std::vector<std::string> seeds = {"446.00625", "446.5", "470",
                                                   "400.0125",  "480",   "433.0123"};
    return seeds;
}

// One near miss of a seed: up to three edits, sometimes none.
inline std::string NearMiss(std::mt19937& random, const std::vector<std::string>& seeds)
{
    static const std::vector<std::string> pieces = {
        "0",    "1",  "2", "5", "7", "8", "9", ".",  ".",   ",", " ", "\t", "D", "d",  "N",
        "n",    "I",  "i", "x", "O", "e", "E", "Hz", "MHz", "-", "+", "中", "é", "６", "000000000000",
        "none", "..",
    };
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::string text = seeds[pick(seeds.size())];
    const std::size_t edits = pick(4);
    for (std::size_t e = 0; e < edits; ++e) {
        const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
        switch (pick(5)) {
        case 0: text.insert(at, pieces[pick(pieces.size())]); break;
        case 1:
            if (at < text.size())
                text.erase(at, 1);
            break;
        case 2:
            if (at < text.size())
                text.replace(at, 1, pieces[pick(pieces.size())]);
            break;
        case 3:
            for (char& c : text)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
                else if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            break;
        default:
            if (at < text.size())
                text.insert(at, 1, text[at]);  // a key pressed twice
            break;
        }
    }
    return text;
}

}  // namespace rk::test
