/*
 * Fills the print datasets from the program data. The header record takes the first three
 * label/value pairs of the radio-info fields. Function rows, then channel rows, are appended to
 * LineRecords. The texts come from small readers that answer by component name or grid cell,
 * translated from the current language file.
 */
#include "core/print/report_rows.h"

#include <utility>

#include "core/channels/channel_record.h"
#include "core/settings/function_setting_rules.h"
#include "core/settings/radio_info.h"

namespace rk {

namespace {

std::string Translated(const IniFile* file, std::string_view section, std::string_view key,
                       std::string_view text)
{
    // With a file, the built-in text is passed to ReadString as its default; without one, the
    // built-in text is returned as is.
    return file ? file->ReadString(section, key, text) : std::string(text);
}

constexpr int ColNo = static_cast<int>(GridColumn::ChannelNo);
constexpr int ColRx = static_cast<int>(GridColumn::Rx);

}  // namespace

// ---- page header

PrintHeaderRecord RadioInfoPrintHeader(const std::string& title, const RadioInfoTexts& texts)
{
    // Fills A, B and C from the first three field pairs; each pair is the field's label text and
    // its box's text.
    std::array<std::pair<std::string, std::string>, RadioInfoHeaderFields.size()> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = {texts.Text(RadioInfoHeaderFields[i].label), texts.Text(RadioInfoHeaderFields[i].box)};
    PrintHeaderRecord r;
    r.Title = title;
    r.AField = lines[0].first;
    r.AValue = lines[0].second;
    r.BField = lines[1].first;
    r.BValue = lines[1].second;
    r.CField = lines[2].first;
    r.CValue = lines[2].second;
    return r;
}

TableRadioInfoTexts::TableRadioInfoTexts(const ProgramData& all, const IniFile* languageFile)
    : all_(all), file_(languageFile)
{}

std::string TableRadioInfoTexts::Text(std::string_view component) const
{
    // A label component yields its caption, read from key "<component>.Caption" in the radio-info
    // section. The three box names yield the model name, the band text and the serial number; any
    // other name yields "".
    for (const RadioInfoField& f : RadioInfoHeaderFields)
        if (f.label == component)
            return Translated(file_, RadioInfoFormName, std::string(component) + ".Caption", f.caption);
    if (component == "cxModel")
        return all_.ModelName;
    if (component == "cxFreq")
        return all_.BandText;
    if (component == "cxSerial")
        return SerialNumberText(all_.Image);
    return {};
}

// ---- channel rows

int GridChannelCount(const ProgramData& all)
{
    const int count = all.ChannelCount;
    // A ChannelCount of 0, a negative one or one above ChannelRecord::Count gives
    // ChannelRecord::Count; a count within 1..Count stays as it is.
    return count > 0 && count <= ChannelRecord::Count ? count : ChannelRecord::Count;
}

void AppendChannelPrintRows(std::vector<PrintLineRecord>& rows, const ChannelGridTexts& grid,
                            const MessageTable& messages)
{
    const std::string typeName = messages.Channel + messages.Info;
    const auto append = [&](std::string aField, std::string aValue, std::string bField, std::string bValue) {
        rows.push_back(PrintLineRecord{PrintGroupChannels, typeName, std::move(aField), std::move(aValue),
                                       std::move(bField), std::move(bValue)});
    };
    append("", "", "", "");
    // Row 1 holds the column titles. Each channel with a non-empty Rx prints a line with its
    // number, then one line per column pair from Rx, each showing two columns' titles and values.
    // An odd last column is left out.
    for (int r = FirstChannelRow; r <= grid.RowCount(); ++r) {
        if (grid.Text(ColRx, r).empty())
            continue;
        append(grid.Text(ColNo, 1) + grid.Text(ColNo, r), "", "", "");
        for (int c = ColRx; c + 1 <= GridColumnCount; c += 2)
            append(grid.Text(c, 1), grid.Text(c, r), grid.Text(c + 1, 1), grid.Text(c + 1, r));
    }
}

TableChannelTexts::TableChannelTexts(const ProgramData& all, const IniFile* languageFile)
    : all_(all), file_(languageFile), lists_(ChannelListTextsOf(languageFile))
{}

int TableChannelTexts::RowCount() const
{
    return GridChannelCount(all_) + 1;
}

std::string TableChannelTexts::Text(int col, int row) const
{
    if (col < 1 || col > GridColumnCount || row < 1 || row > RowCount())
        return {};
    const auto column = static_cast<GridColumn>(col);
    if (row == 1)
        return ChannelColumnTitle(column, file_);
    // A row that ChannelOfRow cannot map reads as channel 0.
    const int n = ChannelOfRow(row).value_or(0);
    if (column == GridColumn::ChannelNo)
        return std::to_string(n);
    return ChannelFieldText(DecodeChannel(all_, n), *GridColumnField(column), lists_);
}

// ---- the whole report

IniFile CurrentLanguageFile(const ProgramData& all)
{
    return IniFile::Load(all.AppDir + all.LanguageName + ".Ini");
}

void FillReportDatasets(PrintDatasets& data, const ProgramData& all, const MessageTable& messages)
{
    data.Clear();  // LineRecords, then HeaderRecords
    const IniFile languageFile = CurrentLanguageFile(all);
    data.HeaderRecords.push_back(
        RadioInfoPrintHeader(all.ProductTitle, TableRadioInfoTexts(all, &languageFile)));
    // Function rows go in before channel rows, so the functions group prints first, each group on
    // pages of its own.
    AppendFunctionPrintRows(data.LineRecords, TableFunctionTexts(all.Image, &languageFile), messages);
    AppendChannelPrintRows(data.LineRecords, TableChannelTexts(all, &languageFile), messages);
}

}  // namespace rk
