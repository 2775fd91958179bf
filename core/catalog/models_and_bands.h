#pragma once
// The catalogue of radio models (RadioModel, RadioModelList) and frequency bands (BandList).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rk {

class RadioModel {
public:
    RadioModel(std::string ident, std::string name, int channelCount);
    void SetFreqRange(double minFreq, double maxFreq);
    void AddBand(std::string text);
    void SetDefaultBand(std::string text);

    std::string Ident;
    std::string Name;
    int ChannelCount = 0;
    double MaxFreq = 0;
    double MinFreq = 0;
    std::vector<std::string> BandTexts;
    std::string DefaultBand;
};

class RadioModelList {
public:
    void Add(std::unique_ptr<RadioModel> model);
    int Count() const;
    const RadioModel* Item(int index) const;  // nullptr when out of range
    const RadioModel* FindByName(std::string_view name) const;
    const RadioModel* FindByIdent(std::string_view ident) const;
    const RadioModel* FindByBand(std::string_view band) const;
    void GetNames(std::vector<std::string>& names) const;  // clears, then appends

private:
    std::vector<std::pair<std::string, std::unique_ptr<RadioModel>>> entries_;
};

class BandList {
public:
    void Add(std::string text, int code);
    int Count() const;
    int CodeOf(std::string_view text) const;  // falls back to the code at index 0
    std::string TextOf(int code) const;       // falls back to the text at index 10
    // Entry by 0-based index; an empty text and -1 when out of range.
    const std::string& TextAt(int index) const;
    int CodeAt(int index) const;

private:
    std::vector<std::pair<std::string, int>> entries_;
};

}  // namespace rk
