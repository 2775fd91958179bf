/*
 * Fills the band list and the two RK-5100 models, reads the edges out of band texts, and switches
 * the current model and band in ProgramData. ApplyBand goes from a band code to its text through
 * BandList::TextOf, then to the owning model through RadioModelList::FindByBand, and only then
 * writes that model's limits into all. InitBands and InitModels must both have run first, and the
 * band texts a model offers must match BandList texts character for character, or the lookup finds
 * no model.
 */
#include "core/catalog/catalog.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace rk {

void InitBands(BandList& bands)
{
    // The order matters: CodeOf falls back to index 0 and TextOf to index 10.
    bands.Add(" 27 -  72MHz", 253);
    bands.Add("136 - 150MHz", 241);
    bands.Add("136 - 174MHz", 242);
    bands.Add("150 - 174MHz", 240);
    bands.Add("216 - 223MHz", 243);
    bands.Add("350 - 370MHz", 250);
    bands.Add("350 - 390MHz", 251);
    bands.Add("370 - 390MHz", 252);
    bands.Add("400 - 420MHz", 248);
    bands.Add("400 - 470MHz", 247);
    bands.Add("440 - 480MHz", 249);
    bands.Add("450 - 470MHz", 244);
    bands.Add("450 - 490MHz", 245);
    bands.Add("470 - 650MHz", 246);
}

void InitModels(RadioModelList& models, ProgramData& all)
{
    auto uhf = std::make_unique<RadioModel>("LMZR", "RK-5100(UHF)", 16);
    uhf->SetFreqRange(300.0, 650.0);
    // These texts must be spelled exactly as in InitBands, blanks included, because FindByBand
    // compares whole strings.
    for (const char* band : {"350 - 370MHz", "350 - 390MHz", "370 - 390MHz", "400 - 420MHz", "400 - 470MHz",
                             "440 - 480MHz", "450 - 470MHz", "450 - 490MHz", "470 - 650MHz"})
        uhf->AddBand(band);
    uhf->SetDefaultBand("450 - 470MHz");
    models.Add(std::move(uhf));

    auto vhf = std::make_unique<RadioModel>("LMZR", "RK-5100(VHF)", 16);
    vhf->SetFreqRange(67.0, 300.0);
    for (const char* band : {"136 - 150MHz", "136 - 174MHz", "150 - 174MHz", "216 - 223MHz"})
        vhf->AddBand(band);
    vhf->SetDefaultBand("150 - 174MHz");
    models.Add(std::move(vhf));

    all.ProductTitle = "RK-5100";
    all.BaseStep = 500;
    all.AltStep = 625;
}

namespace {

// Only spaces and tabs count as blanks here; line breaks and other characters stay.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole text must be one finite number.
bool ToNumber(std::string_view s, double& value)
{
    s = TrimBlanks(s);
    if (s.empty())
        return false;
    double v = 0;
    // from_chars ignores the locale, so the decimal point is always '.'; "450" gives 450, while
    // "450 x" or "" fails.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

}  // namespace

// Example: "450 - 470MHz" splits at the first '-' into "450 " and " 470", giving 450 and 470.
// Anything after "MHz" is ignored, and a text whose first number is negative fails because its
// sign is taken as the dash.
bool ParseBand(std::string_view text, double& low, double& high)
{
    const auto dash = text.find('-');
    if (dash == std::string_view::npos)
        return false;
    const std::string_view rest = text.substr(dash + 1);
    const auto mhz = rest.find("MHz");
    if (mhz == std::string_view::npos)
        return false;
    double lo = 0, hi = 0;
    if (!ToNumber(text.substr(0, dash), lo) || !ToNumber(rest.substr(0, mhz), hi))
        return false;
    low = lo;
    high = hi;
    return true;
}

// With the lists InitBands and InitModels fill, a code missing from the band list falls back to
// the text at index 10, "440 - 480MHz", and so to the UHF model rather than to nullptr.
const RadioModel* ModelOfBandCode(const RadioModelList& models, const BandList& bands, int code)
{
    return models.FindByBand(bands.TextOf(code));
}

bool ApplyBand(ProgramData& all, const RadioModelList& models, const BandList& bands, int code, bool useBand)
{
    const std::string text = bands.TextOf(code);
    const RadioModel* model = models.FindByBand(text);
    // A band no model offers (" 27 -  72MHz") has no sound mapping; the caller refuses it.
    if (!model)
        return false;
    // low and high start at the current edges so that, without useBand, they go back unchanged;
    // parsing comes before any write, so a failure leaves all untouched.
    double low = all.BandLow, high = all.BandHigh;
    if (useBand && !ParseBand(text, low, high))
        return false;

    all.CurrentModel = model;
    all.ModelName = model->Name;
    all.ModelIdent = model->Ident;
    all.ModelHigh = model->MaxFreq;
    all.ModelLow = model->MinFreq;
    all.ChannelCount = model->ChannelCount;
    // The model's default band is set first, then replaced by the chosen band only with useBand.
    all.BandText = model->DefaultBand;
    if (useBand) {
        all.BandText = text;
        all.BandLow = low;
        all.BandHigh = high;
    }
    return true;
}

}  // namespace rk
