/*
 * Keeps a model record (ident, name, channel count, frequency limits, offered band texts, default
 * band), a list owning such records, and a list of band texts paired with codes. Records are
 * built, then moved into TMacList, which hands out non-owning pointers that stay valid while the
 * list lives. Every lookup is a linear scan in insertion order, so with duplicates the entry added
 * first wins.
 */
#include "core/catalog/mac_type.h"

namespace rk {

TMacType::TMacType(std::string ident, std::string name, int channelCount)
    : Ident(std::move(ident)), Name(std::move(name)), ChannelCount(channelCount)
{}

void TMacType::SetFreqRange(double minFreq, double maxFreq)
{
    MinFreq = minFreq;
    MaxFreq = maxFreq;
}

void TMacType::AddBand(std::string text)
{
    BandTexts.push_back(std::move(text));
}

void TMacType::SetDefaultBand(std::string text)
{
    DefaultBand = std::move(text);
}

void TMacList::Add(std::unique_ptr<TMacType> model)
{
    // A null pointer is dropped silently, so Count only counts real models.
    if (!model)
        return;
    // The ident is copied before the move because the pointer is moved into the same pair.
    std::string key = model->Ident;
    entries_.emplace_back(std::move(key), std::move(model));
}

int TMacList::Count() const
{
    return static_cast<int>(entries_.size());
}

const TMacType* TMacList::Item(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].second.get();
}

const TMacType* TMacList::FindByName(std::string_view name) const
{
    for (const auto& [key, model] : entries_)
        if (model->Name == name)
            return model.get();
    return nullptr;
}

const TMacType* TMacList::FindByIdent(std::string_view ident) const
{
    for (const auto& [key, model] : entries_)
        if (model->Ident == ident)
            return model.get();
    return nullptr;
}

// Returns the first model, in insertion order, whose list holds exactly this band text; the
// comparison is case- and blank-sensitive.
const TMacType* TMacList::FindByBand(std::string_view band) const
{
    for (const auto& [key, model] : entries_)
        for (const std::string& text : model->BandTexts)
            if (text == band)
                return model.get();
    return nullptr;
}

void TMacList::GetNames(std::vector<std::string>& names) const
{
    names.clear();
    for (const auto& [key, model] : entries_)
        names.push_back(model->Name);
}

void TFrqList::Add(std::string text, int code)
{
    entries_.emplace_back(std::move(text), code);
}

int TFrqList::Count() const
{
    return static_cast<int>(entries_.size());
}

// An unknown text gives the code at index 0, and -1 when the list is empty.
int TFrqList::CodeOf(std::string_view text) const
{
    for (const auto& [bandText, code] : entries_)
        if (bandText == text)
            return code;
    return CodeAt(0);
}

// An unknown code gives the text at index 10, and an empty text when the list holds 10 or fewer
// entries.
std::string TFrqList::TextOf(int code) const
{
    for (const auto& [bandText, bandCode] : entries_)
        if (bandCode == code)
            return bandText;
    return TextAt(10);
}

const std::string& TFrqList::TextAt(int index) const
{
    // A static empty string lets an out-of-range index return a reference that stays valid.
    static const std::string none;
    if (index < 0 || index >= Count())
        return none;
    return entries_[static_cast<std::size_t>(index)].first;
}

int TFrqList::CodeAt(int index) const
{
    if (index < 0 || index >= Count())
        return -1;
    return entries_[static_cast<std::size_t>(index)].second;
}

}  // namespace rk
