#pragma once
// The notices of a radio the program refuses (ModError): the model ident the radio reported and
// the model(s) the program expected, so the user sees what kind of radio is on the cable.

#include <string>
#include <string_view>

#include "core/catalog/models_and_bands.h"
#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

// The ident bytes as text: printable ASCII stays, a backslash or a double quote gets a
// backslash before it, every other byte is written \xNN.
std::string PrintableIdent(std::string_view bytes);

// The read: no model of the catalogue has this ident; the note lists the models with theirs.
Notice UnknownRadioNotice(std::string_view ident, const RadioModelList& models);
// The write: the radio is `radio`, a model with another channel count than the current one.
Notice OtherModelNotice(std::string_view ident, const RadioModel& radio, const ProgramData& all);
// The read: the band code in the radio's memory belongs to no model.
Notice RadioBandNotice(int bandCode);

}  // namespace rk
