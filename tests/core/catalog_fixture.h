#pragma once
// Fresh catalogue and state for one test, and a readable dump of the state for comparisons.

#include <cstdio>
#include <string>

#include "core/catalog/catalog.h"
#include "core/catalog/models_and_bands.h"
#include "core/state/program_data.h"

namespace rk::test {

struct Catalog {
    RadioModelList models;
    BandList bands;
    ProgramData all;

    Catalog()
    {
        InitBands(bands);
        InitModels(models, all);
    }
};

// Every field of the state as text, so a test can show that nothing at all changed.
inline std::string Describe(const ProgramData& a)
{
    std::string s = "model=" + (a.CurrentModel ? a.CurrentModel->Name : std::string("none")) +
        " name=" + a.ModelName + " ident=" + a.ModelIdent + " band=[" + a.BandText +
        "] low=" + std::to_string(a.BandLow) + " high=" + std::to_string(a.BandHigh) +
        " mlow=" + std::to_string(a.ModelLow) + " mhigh=" + std::to_string(a.ModelHigh) +
        " ch=" + std::to_string(a.ChannelCount) + " modified=" + std::to_string(a.Modified) +
        " newpw=" + std::to_string(a.NewPasswordOn) + "\nimage:";
    char hex[4];
    for (std::size_t i = 0; i < a.Image.size(); ++i) {
        if (i % 16 == 0)
            s += "\n";
        std::snprintf(hex, sizeof hex, " %02X", unsigned{a.Image[i]});
        s += hex;
    }
    return s;
}

}  // namespace rk::test
