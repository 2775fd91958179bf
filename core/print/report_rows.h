#pragma once
// The rows of the printed summary, made from the image, the model and band texts and the
// captions of the language file: the page header (the radio information window's labelled
// boxes), the function-setting rows and the channel rows.
//
// The windows show the same texts; the report, in the desktop program and in rk5100-cli, makes
// them without a window, so printing never needs a window or a display.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/channels/channel_texts.h"
#include "core/channels/grid_layout.h"
#include "core/common/ini_file.h"
#include "core/lang/messages.h"
#include "core/state/print_datasets.h"
#include "core/state/program_data.h"

namespace rk {

// ---- page header: the radio information window

inline constexpr std::string_view RadioInfoFormName = "fInfoMsg";

// A labelled box of the radio information window that the page header prints.
struct RadioInfoField {
    std::string_view label;    // component name of the label
    std::string_view caption;  // its built-in caption
    std::string_view box;      // component name of the box it names
};
// Model, band and serial number, in the order of the header's A, B and C lines.
inline constexpr std::array<RadioInfoField, 3> RadioInfoHeaderFields{{
    {"Label1", "Model Type", "cxModel"},
    {"Label2", "Frequency[MHz]", "cxFreq"},
    {"Label3", "Serial Number", "cxSerial"},
}};

// The texts the header is made of: a label's caption or a box's text by component name.
class RadioInfoTexts {
public:
    virtual ~RadioInfoTexts() = default;
    virtual std::string Text(std::string_view component) const = 0;
};

// The one HeaderRecords record: the product title, then model, band and serial number with their
// labels.
PrintHeaderRecord RadioInfoPrintHeader(const std::string& title, const RadioInfoTexts& texts);

// The window's texts without a window: the state's model and band, the image's serial number,
// and the labels of section [fInfoMsg] of the language file (built-in captions without one).
class TableRadioInfoTexts : public RadioInfoTexts {
public:
    TableRadioInfoTexts(const ProgramData& all, const IniFile* languageFile);
    std::string Text(std::string_view component) const override;

private:
    const ProgramData& all_;
    const IniFile* file_;
};

// ---- channel rows: the channel information window's grid

// Channel rows of the grid: the model's channel count, 16 for a state without a model.
int GridChannelCount(const ProgramData& all);

// The grid as it is shown: row 1 holds the column headings, row n + 1 channel n; columns
// 1 .. GridColumnCount. A channel that does not exist has an empty RX cell.
class ChannelGridTexts {
public:
    virtual ~ChannelGridTexts() = default;
    virtual int RowCount() const = 0;
    virtual std::string Text(int col, int row) const = 0;
};

// Appends the channel rows (group 8, titled by the Channel and Info messages): one empty row,
// then for each existing channel a row "<heading of column 1><number>" and five rows of two
// columns each (RX and TX frequency, the two tones, power and bandwidth, scan add and
// compander, scrambler and busy lock) with headings and cells.
void AppendChannelPrintRows(std::vector<PrintLineRecord>& rows, const ChannelGridTexts& grid,
                            const MessageTable& messages);

// The grid's texts without a window: the channels of the image as values in their field texts,
// the headings and list texts of section [fChInfo] of the language file.
class TableChannelTexts : public ChannelGridTexts {
public:
    TableChannelTexts(const ProgramData& all, const IniFile* languageFile);
    int RowCount() const override;
    std::string Text(int col, int row) const override;

private:
    const ProgramData& all_;
    const IniFile* file_;
    ChannelListTexts lists_;
};

// ---- the whole report

// The language file of the current language, <AppDir><LanguageName>.Ini; empty when there is
// none, so every text stays built in.
IniFile CurrentLanguageFile(const ProgramData& all);

// Clears LineRecords, then HeaderRecords; then the page header, the function-setting rows and the channel
// rows, in the current language.
void FillReportDatasets(PrintDatasets& data, const ProgramData& all, const MessageTable& messages);

}  // namespace rk
