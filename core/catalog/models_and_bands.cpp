/*
 * Implements the catalogue of radio models and bands. RadioModel is filled by setters after
 * construction; RadioModelList takes ownership of each model and gives out const pointers that
 * stay valid as long as the list. BandList pairs band texts with codes, and the two directions of
 * lookup fall back to fixed positions instead of failing. Every search is linear in insertion
 * order, so the first match wins.
 */
#include "core/catalog/models_and_bands.h"

namespace rk {

RadioModel::RadioModel(std::string ident, std::string name, int channelCount)
    : Ident(std::move(ident)), Name(std::move(name)), ChannelCount(channelCount)
{}

void RadioModel::SetFreqRange(double minFreq, double maxFreq)
{
    MinFreq = minFreq;
    MaxFreq = maxFreq;
}

void RadioModel::AddBand(std::string text)
{
    BandTexts.push_back(std::move(text));
}

void RadioModel::SetDefaultBand(std::string text)
{
    DefaultBand = std::move(text);
}

void RadioModelList::Add(std::unique_ptr<RadioModel> model)
{
    // A null model is ignored instead of being stored.
    if (!model)
        return;
    // The ident is copied into the key before the model is moved into the pair.
    std::string key = model->Ident;
    entries_.emplace_back(std::move(key), std::move(model));
}

int RadioModelList::Count() const
{
    return static_cast<int>(entries_.size());
}

const RadioModel* RadioModelList::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].second.get();
}

const RadioModel* RadioModelList::FindByName(std::string_view name) const
{
    for (const auto& [key, model] : entries_)
        if (model->Name == name)
            return model.get();
    return nullptr;
}

const RadioModel* RadioModelList::FindByIdent(std::string_view ident) const
{
    for (const auto& [key, model] : entries_)
        if (model->Ident == ident)
            return model.get();
    return nullptr;
}

// Matches band texts exactly, blanks and case included; the first model in insertion order that
// offers the text wins.
const RadioModel* RadioModelList::FindByBand(std::string_view band) const
{
    for (const auto& [key, model] : entries_)
        for (const std::string& text : model->BandTexts)
            if (text == band)
                return model.get();
    return nullptr;
}

// Names come out in insertion order.
void RadioModelList::GetNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const auto& [key, model] : entries_)
        names.push_back(model->Name);
}

void BandList::Add(std::string text, int code)
{
    entries_.emplace_back(std::move(text), code);
}

int BandList::Count() const
{
    return static_cast<int>(entries_.size());
}

// Example: with the list InitBands fills, an unknown text falls back to the first entry's code;
// with an empty list the result is -1.
int BandList::CodeOf(std::string_view text) const
{
    for (const auto& [bandText, code] : entries_)
        if (bandText == text)
            return code;
    return CodeAt(0);
}

// With InitBands' list an unknown code gives "440 - 480MHz"; a list of 10 or fewer entries gives
// an empty text.
std::string BandList::TextOf(int code) const
{
    for (const auto& [bandText, bandCode] : entries_)
        if (bandCode == code)
            return bandText;
    return TextAt(10);
}

const std::string& BandList::TextAt(int index) const
{
    // A static empty string keeps the returned reference valid for out-of-range indexes.
    static const std::string none;
    if (index < 0 || index >= Count())
        return none;
    return entries_[static_cast<std::size_t>(index)].first;
}

int BandList::CodeAt(int index) const
{
    if (index < 0 || index >= Count())
        return -1;
    return entries_[static_cast<std::size_t>(index)].second;
}

}  // namespace rk
