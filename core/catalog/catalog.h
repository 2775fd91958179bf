#pragma once
// Filling the catalogue, and the one way to change the current model and band.

#include <string_view>

#include "core/catalog/models_and_bands.h"
#include "core/state/program_data.h"

namespace rk {

void InitBands(BandList& bands);
// Adds the two models; sets ProductTitle, BaseStep and AltStep of all.
void InitModels(RadioModelList& models, ProgramData& all);

// The two edges of a band text such as "450 - 470MHz". False when the text has no such form.
bool ParseBand(std::string_view text, double& low, double& high);

// The model owning the band of `code`, or nullptr when no model offers that band (code 253).
const RadioModel* ModelOfBandCode(const RadioModelList& models, const BandList& bands, int code);

// Makes the model that owns the band of `code` current and, with useBand, that band too.
// Returns false, changing nothing, when no model offers the band.
bool ApplyBand(ProgramData& all, const RadioModelList& models, const BandList& bands, int code, bool useBand);

}  // namespace rk
