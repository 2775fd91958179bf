/*
 * Turns the channel records of the image into rows of a 21-column CSV text and reads such text
 * back into the image. Export decodes each channel and spells its frequencies, duplex, tones,
 * mode, power and scan setting as columns. Import finds the columns by the header, which is the
 * first non-blank record, then plans each row completely (PlanRow) before Importer stores it into
 * a copy of the program data. A row that fails any check is skipped whole, with the reason. Only
 * at the end is the copy's image compared with the original and taken over.
 */
#include "core/channels/channel_csv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "core/channels/channel.h"
#include "core/channels/channel_record.h"
#include "core/channels/channel_store.h"
#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/frequency_notice.h"
#include "core/channels/tone.h"
#include "core/channels/value_reading.h"
#include "core/common/csv_text.h"
#include "core/lang/notice.h"

namespace rk {

// The same names in the same order as ColumnNames.
const std::string_view ChannelCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

namespace {

// Each value is both an index into ColumnNames and a position in an exported row; ColumnCount
// sizes both arrays.
enum Column : int {
    Location,
    Name,
    Frequency,
    Duplex,
    Offset,
    Tone,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    RxDtcsCode,
    CrossMode,
    Mode,
    TStep,
    Skip,
    Power,
    Comment,
    Urcall,
    Rpt1call,
    Rpt2call,
    Dvcode,
    ColumnCount
};

constexpr std::array<std::string_view, ColumnCount> ColumnNames = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// What the columns a file lacks, or leaves empty in a row, stand for.
constexpr std::string_view DefaultCtcss = "88.5";
// Export writes these into tone columns a row does not use, and import reads an empty or missing
// field as them, so a round trip gives the same tones.
constexpr std::string_view DefaultDcs = "023";
constexpr std::string_view DefaultPolarity = "NN";
constexpr std::string_view DefaultCross = "Tone->Tone";

// Power given in watts below this is the Low setting.
constexpr double LowPowerBelowWatts = 2.0;

// Only ASCII letters are raised; every other byte comes back unchanged.
char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// MHz with six decimals, exact: the record's 10 Hz units with one more digit.
std::string SixDecimals(std::int64_t units)
{
    return FormatFrequencyUnits(units) + "0";
}

// ---- export -------------------------------------------------------------------------------

using ToneKind = rk::Tone::Kind;

// The file's value of a tone: the CTCSS frequency ("67.0") or the three code digits.
std::string ToneValue(const rk::Tone& tone)
{
    // A DCS tone gives only its digits, because its polarity goes in the separate DtcsPolarity
    // column.
    return tone.kind == ToneKind::Dcs ? tone.code : tone.Text();
}

// The file's polarity letter of a DCS code: N normal, R inverted (the radio's I).
char Polarity(const rk::Tone& tone)
{
    return tone.kind == ToneKind::Dcs && tone.inverted ? 'R' : 'N';
}

// An absent tone gives an empty side, so a channel that only decodes a CTCSS tone exports as
// "->Tone".
std::string_view CrossSide(ToneKind kind)
{
    switch (kind) {
    case ToneKind::Ctcss: return "Tone";
    case ToneKind::Dcs: return "DTCS";
    case ToneKind::None: break;
    }
    return "";
}

// The tone columns of a TX (encode) and RX (decode) tone pair.
void WriteTones(const rk::Tone& tx, const rk::Tone& rx, std::vector<std::string>& row)
{
    // Every tone column is set to its default first, so the columns a case leaves alone still hold
    // a value.
    row[RToneFreq] = DefaultCtcss;
    row[CToneFreq] = DefaultCtcss;
    row[DtcsCode] = DefaultDcs;
    row[RxDtcsCode] = DefaultDcs;
    row[CrossMode] = DefaultCross;
    std::string polarity(DefaultPolarity);

    if (tx.kind == ToneKind::None && rx.kind == ToneKind::None) {
        row[Tone] = "";
    } else if (tx.kind == ToneKind::Ctcss && rx.kind == ToneKind::None) {
        row[Tone] = "Tone";
        row[RToneFreq] = ToneValue(tx);
    } else if (tx.kind == ToneKind::Ctcss && tx == rx) {
        row[Tone] = "TSQL";
        row[CToneFreq] = ToneValue(tx);
    } else if (tx.kind == ToneKind::Dcs && tx == rx) {
        row[Tone] = "DTCS";
        row[DtcsCode] = ToneValue(tx);
        row[RxDtcsCode] = ToneValue(rx);
        polarity = {Polarity(tx), Polarity(rx)};
    } else {
        row[Tone] = "Cross";
        row[CrossMode] = std::string(CrossSide(tx.kind)) + "->" + std::string(CrossSide(rx.kind));
        if (tx.kind == ToneKind::Ctcss)
            row[RToneFreq] = ToneValue(tx);
        if (tx.kind == ToneKind::Dcs) {
            row[DtcsCode] = ToneValue(tx);
            polarity[0] = Polarity(tx);
        }
        if (rx.kind == ToneKind::Ctcss)
            row[CToneFreq] = ToneValue(rx);
        if (rx.kind == ToneKind::Dcs) {
            row[RxDtcsCode] = ToneValue(rx);
            polarity[1] = Polarity(rx);
        }
    }
    row[DtcsPolarity] = polarity;
}

std::vector<std::string> ChannelRowFields(const ProgramData& all, int n)
{
    // Location is always filled, even when the channel is empty.
    std::vector<std::string> row(ColumnCount);
    row[Location] = std::to_string(n);
    const std::optional<Channel> ch = DecodeChannel(all, n);
    if (!ch)
        return row;  // an empty channel: only its Location

    row[Frequency] = SixDecimals(ch->rx);
    if (!ch->tx) {
        row[Duplex] = "off";
        row[Offset] = SixDecimals(0);
    } else {
        const std::int64_t tx = *ch->tx, rx = ch->rx;
        // Example: RX 14652000 and TX 14712000 (10 Hz units) give "+" with an offset of 60000
        // units, which is 0.6 MHz. Equal frequencies give an empty Duplex with a zero offset.
        row[Duplex] = tx == rx ? "" : (tx > rx ? "+" : "-");
        row[Offset] = SixDecimals(tx > rx ? tx - rx : rx - tx);
    }
    WriteTones(ch->txTone, ch->rxTone, row);
    row[Mode] = ch->bandwidth == Bandwidth::Narrow ? "NFM" : "FM";
    row[TStep] = "5.00";
    // Scan Add on exports as an empty Skip; off exports as "S".
    row[Skip] = ch->scanAdd ? "" : "S";
    row[Power] = ch->power == Power::High ? "High" : "Low";
    return row;
}

// ---- import -------------------------------------------------------------------------------

// Why a row is not stored: the note and its values.
struct RowProblem {
    Note note;
    std::vector<std::string> values;
};

// The fields of one row by column, "" for a column the file lacks.
class RowFields {
public:
    // Only references are kept, so a RowFields must not outlive the index array or the record's
    // fields.
    RowFields(const std::array<int, ColumnCount>& index, const std::vector<std::string>& fields)
        : index_(index), fields_(fields)
    {}

    // The field without surrounding blanks; "" when the column or the field is missing.
    std::string_view Text(Column c) const
    {
        // index_ holds -1 for a column the header lacks, and a short row may lack trailing fields.
        const int i = index_[c];
        if (i < 0 || static_cast<std::size_t>(i) >= fields_.size())
            return {};
        return TrimBlanks(fields_[static_cast<std::size_t>(i)]);
    }
    // The field, or `fallback` when it is empty or missing.
    std::string_view Or(Column c, std::string_view fallback) const
    {
        const std::string_view t = Text(c);
        return t.empty() ? fallback : t;
    }

private:
    const std::array<int, ColumnCount>& index_;
    const std::vector<std::string>& fields_;
};

RowProblem BadValue(Column c, std::string_view value)
{
    return {Note::CsvBadValue, {std::string(ColumnNames[c]), std::string(value)}};
}

// A whole number in plain digits with an optional sign.
std::optional<long long> WholeNumber(std::string_view text)
{
    // At most 9 digits, so the value never overflows. A lone sign, decimals or blanks inside give
    // nullopt; "0012" gives 12.
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

// A tone as the file gives it: the tone to store and what the file said.
struct FileTone {
    rk::Tone tone;
    std::string given;  // the file's own value, "D023R"-like for a DCS code
};

std::optional<FileTone> CtcssTone(const RowFields& row, Column c, RowProblem& problem)
{
    // An empty field stands for 88.5. A refused reading or any kind other than CTCSS reports the
    // field's value, or the default, as bad.
    const std::string_view value = row.Or(c, DefaultCtcss);
    const ValueReading<std::string> text = ReadTone(value);
    // A DCS code or the no-tone word is no CTCSS value.
    const std::optional<rk::Tone> tone = text.Refused() ? std::nullopt : ToneOfText(*text.value);
    if (!tone || tone->kind != ToneKind::Ctcss) {
        problem = BadValue(c, value);
        return std::nullopt;
    }
    return FileTone{*tone, std::string(value)};
}

std::optional<FileTone> DcsTone(const RowFields& row, Column c, int side, RowProblem& problem)
{
    // A shorter list without RxDtcsCode: DtcsCode serves both ways.
    if (c == RxDtcsCode && row.Text(RxDtcsCode).empty())
        c = DtcsCode;
    const std::string_view code = row.Or(c, DefaultDcs);
    // The field is never empty here because Or supplies "023". It may hold up to three characters
    // and must start with a digit, so a sign is refused.
    if (code.size() > 3 || code.front() < '0' || code.front() > '9' || !WholeNumber(code)) {
        problem = BadValue(c, code);
        return std::nullopt;
    }
    const std::string_view polarity = row.Or(DtcsPolarity, DefaultPolarity);
    // side picks the letter: 0 for TX, 1 for RX. With "NR", side 1 gives 'R'. A polarity that is
    // not two letters long becomes '?' and is refused.
    const char p = polarity.size() == 2 ? Upper(polarity[static_cast<std::size_t>(side)]) : '?';
    if (p != 'N' && p != 'R' && p != 'I') {
        problem = BadValue(DtcsPolarity, polarity);
        return std::nullopt;
    }
    const std::string digits = std::string(3 - code.size(), '0') + std::string(code);
    const ValueReading<std::string> text = ReadTone("D" + digits + (p == 'N' ? "N" : "I"));
    if (text.Refused()) {  // digits 8 and 9 make no code
        problem = BadValue(c, code);
        return std::nullopt;
    }
    return FileTone{*ToneOfText(*text.value), "D" + digits + p};
}

struct TonePair {
    FileTone tx, rx;
};

// The tone columns as a TX (encode) and RX (decode) tone pair.
std::optional<TonePair> ReadTones(const RowFields& row, RowProblem& problem)
{
    // The mode word is matched ignoring case. An empty mode returns both tones as
    // default-constructed, with no tone columns read. "Tone" sets only TX from rToneFreq. "TSQL"
    // uses cToneFreq both ways, and "DTCS" reads a code for each side.
    const std::string_view mode = row.Text(Tone);
    TonePair pair;
    auto take = [&](std::optional<FileTone> tone, FileTone& into) {
        if (!tone)
            return false;
        into = *tone;
        return true;
    };
    if (mode.empty())
        return pair;
    if (SameIgnoringCase(mode, "Tone"))
        return take(CtcssTone(row, RToneFreq, problem), pair.tx) ? std::optional(pair) : std::nullopt;
    if (SameIgnoringCase(mode, "TSQL")) {
        if (!take(CtcssTone(row, CToneFreq, problem), pair.tx))
            return std::nullopt;
        pair.rx = pair.tx;
        return pair;
    }
    if (SameIgnoringCase(mode, "DTCS"))
        return take(DcsTone(row, DtcsCode, 0, problem), pair.tx) &&
                take(DcsTone(row, RxDtcsCode, 1, problem), pair.rx)
            ? std::optional(pair)
            : std::nullopt;
    if (!SameIgnoringCase(mode, "Cross")) {
        problem = BadValue(Tone, mode);
        return std::nullopt;
    }

    // Example: "DTCS->Tone" takes TX from DtcsCode and RX from cToneFreq. "Tone" without an arrow,
    // an unknown side, or "->" with both sides empty is refused.
    const std::string_view cross = row.Or(CrossMode, DefaultCross);
    const std::size_t arrow = cross.find("->");
    const std::string_view txSide = arrow == std::string_view::npos ? cross : cross.substr(0, arrow);
    const std::string_view rxSide = arrow == std::string_view::npos ? "" : cross.substr(arrow + 2);
    auto kind = [](std::string_view side) -> std::optional<ToneKind> {
        if (side.empty())
            return ToneKind::None;
        if (SameIgnoringCase(side, "Tone"))
            return ToneKind::Ctcss;
        if (SameIgnoringCase(side, "DTCS"))
            return ToneKind::Dcs;
        return std::nullopt;
    };
    const std::optional<ToneKind> txKind = kind(txSide), rxKind = kind(rxSide);
    if (arrow == std::string_view::npos || !txKind || !rxKind ||
        (*txKind == ToneKind::None && *rxKind == ToneKind::None)) {
        problem = BadValue(CrossMode, cross);
        return std::nullopt;
    }
    if (*txKind == ToneKind::Ctcss && !take(CtcssTone(row, RToneFreq, problem), pair.tx))
        return std::nullopt;
    if (*txKind == ToneKind::Dcs && !take(DcsTone(row, DtcsCode, 0, problem), pair.tx))
        return std::nullopt;
    if (*rxKind == ToneKind::Ctcss && !take(CtcssTone(row, CToneFreq, problem), pair.rx))
        return std::nullopt;
    if (*rxKind == ToneKind::Dcs && !take(DcsTone(row, RxDtcsCode, 1, problem), pair.rx))
        return std::nullopt;
    return pair;
}

// Everything a row stores, read and checked before anything is stored.
struct RowPlan {
    double rx = 0;             // MHz
    std::string rxText;        // the Frequency field as the file gives it
    std::optional<double> tx;  // MHz; empty: no TX
    std::string txText;        // the TX frequency as the notes name it
    bool txIsRx = false;
    TonePair tones;
    rk::Power power = rk::Power::High;
    rk::Bandwidth bandwidth = rk::Bandwidth::Wide;
    bool scanned = true;  // Scan Add on
};

// The model's limits as the entry rule applies them: the rule would move the value.
bool BeyondModel(const ProgramData& all, double f)
{
    // A frequency counts as beyond the model exactly when the entry rule would answer with the
    // range error.
    return ApplyFrequencyEntryRule(all, f).prompt == Msg::ErrRange;
}

RowProblem BeyondModelProblem(const ProgramData& all, std::string_view label, std::string_view value)
{
    return {Note::CsvBeyondModel,
            {std::string(label), std::string(value), ShortFrequency(all.ModelLow),
             ShortFrequency(all.ModelHigh)}};
}

// The Power field: empty is the radio's default (High); "Low"/"L" or "High"/"H" in any case;
// or watts ("0.5", "5W"), below LowPowerBelowWatts meaning Low. Anything else is not read, so
// a typo never becomes some power.
std::optional<rk::Power> PowerOf(std::string_view power)
{
    // Example: "0.5W" gives Low and "5" gives High. "2" gives High, because only values below
    // LowPowerBelowWatts are Low. "0", negative or infinite watts are refused.
    if (power.empty() || SameIgnoringCase(power, "High") || SameIgnoringCase(power, "H"))
        return rk::Power::High;
    if (SameIgnoringCase(power, "Low") || SameIgnoringCase(power, "L"))
        return rk::Power::Low;
    const std::optional<double> watts = ParseDecimal(StripUnit(power, "W"));
    if (!watts || !(*watts > 0.0) || std::isinf(*watts))
        return std::nullopt;
    return *watts < LowPowerBelowWatts ? rk::Power::Low : rk::Power::High;
}

std::optional<RowPlan> PlanRow(const ProgramData& all, const RowFields& row, RowProblem& problem)
{
    // The checks run in a fixed order: Mode, Frequency, Duplex and Offset, tones, Power, Skip. The
    // first failure fills problem and ends the plan, so a row is never half checked.
    RowPlan plan;
    const std::string_view mode = row.Or(Mode, "FM");
    if (SameIgnoringCase(mode, "FM") || SameIgnoringCase(mode, "NFM")) {
        plan.bandwidth = SameIgnoringCase(mode, "NFM") ? rk::Bandwidth::Narrow : rk::Bandwidth::Wide;
    } else {
        problem = {Note::CsvBadMode, {std::string(mode)}};
        return std::nullopt;
    }

    plan.rxText = std::string(row.Text(Frequency));
    const std::optional<double> rx = ReadFrequency(plan.rxText).value;
    if (!rx) {
        problem = BadValue(Frequency, plan.rxText);
        return std::nullopt;
    }
    if (BeyondModel(all, *rx)) {
        problem = BeyondModelProblem(all, ColumnNames[Frequency], plan.rxText);
        return std::nullopt;
    }
    plan.rx = *rx;

    const std::string_view duplex = row.Text(Duplex);
    // Offset is parsed for every row but checked only for "+", "-" and "split"; empty counts as 0.
    // "+" with no offset therefore gives a TX equal to RX that is still reported on its own.
    const std::string_view offsetText = row.Or(Offset, "0");
    const std::optional<double> offset = ReadFrequency(offsetText).value;
    std::optional<std::int64_t> txUnits;
    if (duplex.empty()) {
        // An empty Duplex copies RX, and txIsRx keeps Apply from reporting the same value twice.
        plan.tx = plan.rx;
        plan.txText = plan.rxText;
        plan.txIsRx = true;
    } else if (SameIgnoringCase(duplex, "off")) {
        plan.tx.reset();
    } else if (duplex == "+" || duplex == "-" || SameIgnoringCase(duplex, "split")) {
        if (!offset) {
            problem = BadValue(Offset, offsetText);
            return std::nullopt;
        }
        const std::int64_t o = FrequencyUnits(*offset);
        // The sum is taken in 10 Hz units. Example: RX 146.52 with "+" and offset 0.6 gives
        // 14652000 + 60000 = 14712000. For split, the offset field is the TX frequency itself.
        txUnits = duplex == "+" ? FrequencyUnits(*rx) + o : duplex == "-" ? FrequencyUnits(*rx) - o : o;
    } else {
        problem = BadValue(Duplex, duplex);
        return std::nullopt;
    }
    if (txUnits) {
        // Dividing by 100000 turns the units back into MHz.
        plan.tx = static_cast<double>(*txUnits) / 100000.0;
        plan.txText = FormatFrequencyUnits(*txUnits);
        if (BeyondModel(all, *plan.tx)) {
            problem = BeyondModelProblem(all, "TX", plan.txText);
            return std::nullopt;
        }
    }

    const std::optional<TonePair> tones = ReadTones(row, problem);
    if (!tones)
        return std::nullopt;
    plan.tones = *tones;
    const std::optional<rk::Power> power = PowerOf(row.Text(Power));
    if (!power) {
        problem = BadValue(Power, row.Text(Power));
        return std::nullopt;
    }
    plan.power = *power;
    // Skip: empty scans the channel; "S" (skip) or "P" (priority skip) leaves it out of the scan.
    const std::string_view skip = row.Text(Skip);
    if (!skip.empty() && !SameIgnoringCase(skip, "S") && !SameIgnoringCase(skip, "P")) {
        problem = BadValue(Skip, skip);
        return std::nullopt;
    }
    plan.scanned = skip.empty();
    return plan;
}

class Importer {
public:
    Importer(ProgramData& work, ChannelCsvImport& result) : work_(work), result_(result) {}

    void Warn(int line, Note note, std::vector<std::string> values)
    {
        // A warning raised here has no message id, only a note.
        result_.warnings.push_back({line, std::nullopt, note, std::move(values)});
    }

    void WarnBoxes(int line, const ChannelStore& store)
    {
        // Only store prompts that carry a note become warnings; the others are dropped.
        for (const Notice& n : store.prompts)
            if (n.note)
                result_.warnings.push_back({line, n.id, *n.note, n.values});
    }

    // A frequency the raster cuts, which the grid does without a word.
    void WarnRaster(int line, std::string_view label, const std::string& given, double f)
    {
        const double snapped = SnapToStep(work_, f);
        // The comparison is made in 10 Hz units, so a floating-point difference smaller than a
        // unit raises no warning.
        if (FrequencyUnits(snapped) != FrequencyUnits(f))
            Warn(line, Note::CsvRasterCut, {std::string(label), given, FormatFrequency(snapped)});
    }

    void Apply(int line, int n, const RowPlan& plan)
    {
        // RX is stored before TX, in that order, for every row.
        WarnBoxes(line, StoreFrequency(work_, n, ChannelField::RxFrequency, plan.rx, plan.rxText));
        WarnRaster(line, ColumnNames[Frequency], plan.rxText, plan.rx);

        const ChannelStore tx = StoreFrequency(work_, n, ChannelField::TxFrequency, plan.tx, plan.txText);
        if (plan.tx && !plan.txIsRx) {  // the same value as RX has been told about once
            WarnBoxes(line, tx);
            WarnRaster(line, "TX", plan.txText, *plan.tx);
        }

        StoreTone(work_, n, ChannelField::RxTone, plan.tones.rx.tone);
        // Without TX the TX tone is not stored, and a TX tone the file gave is reported as
        // dropped.
        if (plan.tx)
            StoreTone(work_, n, ChannelField::TxTone, plan.tones.tx.tone);
        else if (plan.tones.tx.tone.kind != ToneKind::None)
            Warn(line, Note::CsvTxToneDropped, {plan.tones.tx.given});

        // The stored flag means High for Power and Narrow for Bandwidth.
        StoreFlag(work_, n, ChannelField::Power, plan.power == rk::Power::High);
        StoreFlag(work_, n, ChannelField::Bandwidth, plan.bandwidth == rk::Bandwidth::Narrow);
        StoreFlag(work_, n, ChannelField::ScanAdd, !plan.scanned);  // the record stores it inverted
    }

    void Empty(int n)
    {
        // A channel is cleared by storing no RX frequency.
        if (DecodeChannel(work_, n))  // an empty channel keeps its bytes as they are
            StoreFrequency(work_, n, ChannelField::RxFrequency, std::nullopt, "");
    }

private:
    ProgramData& work_;
    ChannelCsvImport& result_;
};

std::vector<std::string> HeaderFields()
{
    return {ColumnNames.begin(), ColumnNames.end()};
}

// A tab on the first line that holds anything: rows copied from a spreadsheet.
char SeparatorOf(std::string_view text)
{
    // Leading line breaks are skipped. Without a further '\n', substr runs to the end of the text.
    // Example: "Location\tName\n" gives a tab separator.
    const std::size_t start = text.find_first_not_of("\r\n");
    if (start == std::string_view::npos)
        return ',';
    const std::string_view first = text.substr(start, text.find('\n', start) - start);
    return first.find('\t') != std::string_view::npos ? '\t' : ',';
}

bool BlankRecord(const CsvRecord& record)
{
    // A record with no fields at all counts as blank too.
    for (const std::string& f : record.fields)
        if (!TrimBlanks(f).empty())
            return false;
    return true;
}

}  // namespace

// The header is always written. Numbers outside the channel range are left out without a word, and
// a number listed twice is exported twice.
std::string ExportChannelsCsv(const ProgramData& all, const std::vector<int>& channels, char separator)
{
    std::string text = CsvLine(HeaderFields(), separator);
    for (int n : channels)
        if (ChannelRecord::ValidNumber(n))
            text += CsvLine(ChannelRowFields(all, n), separator);
    return text;
}

std::string ExportChannelsCsv(const ProgramData& all)
{
    // Exports every channel, 1 to ChannelRecord::Count, in order.
    std::vector<int> channels;
    for (int n = 1; n <= ChannelRecord::Count; ++n)
        channels.push_back(n);
    return ExportChannelsCsv(all, channels);
}

std::string ChannelCsvNoteText(const MessageTable& messages, const ChannelCsvNote& note)
{
    const std::string filled = FillNote(messages.Text(note.note), note.values);
    // When the note has a message id, that message's text comes first, followed by one blank.
    return note.message ? messages.Text(*note.message) + " " + filled : filled;
}

ChannelCsvImport ImportChannelsCsv(ProgramData& all, std::string_view text, const ChannelCsvOptions& options)
{
    ChannelCsvImport result;
    const CsvParse parsed = ParseCsv(text, SeparatorOf(text));
    // An unclosed quote refuses the whole file before anything is read, so all stays unchanged.
    if (parsed.unclosedQuoteLine) {
        result.refusal = ChannelCsvNote{*parsed.unclosedQuoteLine,
                                        std::nullopt,
                                        Note::CsvUnclosedQuote,
                                        {std::to_string(*parsed.unclosedQuoteLine)}};
        return result;
    }

    auto record = parsed.records.begin();
    while (record != parsed.records.end() && BlankRecord(*record))
        ++record;
    std::array<int, ColumnCount> index;
    index.fill(-1);
    if (record != parsed.records.end()) {
        // Header names match after trimming and ignoring case. The first column with a name wins,
        // and columns with unknown names are ignored.
        for (std::size_t i = 0; i < record->fields.size(); ++i)
            for (int c = 0; c < ColumnCount; ++c)
                if (index[c] < 0 && SameIgnoringCase(TrimBlanks(record->fields[i]), ColumnNames[c]))
                    index[c] = static_cast<int>(i);
    }
    for (Column required : {Location, Frequency}) {
        if (index[required] < 0) {
            const int line = record == parsed.records.end() ? 0 : record->line;
            result.refusal = ChannelCsvNote{
                line, std::nullopt, Note::CsvMissingColumns, {std::string(ColumnNames[required])}};
            return result;
        }
    }

    ProgramData work = all;  // a copy: the image changes only as a whole, at the end
    Importer importer(work, result);
    // A channel counts as named once its number is in range, even when its row is skipped later,
    // so replaceAll never empties it.
    std::set<int> named;
    int k = 0;  // rows of the file, counting from 0
    for (++record; record != parsed.records.end(); ++record) {
        if (BlankRecord(*record))
            continue;
        const RowFields row(index, record->fields);
        const int line = record->line;
        auto skip = [&](RowProblem problem) {
            result.skipped.push_back({line, std::nullopt, problem.note, std::move(problem.values)});
        };

        long long n = 0;
        if (options.renumberFrom) {
            // Rows skipped for any reason still use up a number. Example: with renumberFrom 5, the
            // third non-blank data row goes to channel 7.
            n = *options.renumberFrom + k;
        } else if (const std::optional<long long> location = WholeNumber(row.Text(Location))) {
            n = *location;
        } else {
            ++k;
            skip(BadValue(Location, row.Text(Location)));
            continue;
        }
        ++k;
        // Example: 0, or any value above ChannelRecord::Count, is skipped with the allowed
        // maximum.
        if (n < 1 || n > ChannelRecord::Count) {
            skip({Note::CsvChannelOutside, {std::to_string(n), std::to_string(ChannelRecord::Count)}});
            continue;
        }
        const int channel = static_cast<int>(n);
        named.insert(channel);

        // An empty Frequency empties the channel and ignores the row's other columns.
        if (row.Text(Frequency).empty()) {
            importer.Empty(channel);
        } else {
            RowProblem problem{Note::CsvBadValue, {}};
            // The plan is checked against work, the copy, so a later row for the same channel
            // overwrites an earlier one.
            const std::optional<RowPlan> plan = PlanRow(work, row, problem);
            if (!plan) {
                skip(std::move(problem));
                continue;
            }
            importer.Apply(line, channel, *plan);
        }
    }

    if (options.replaceAll) {
        // replaceAll empties every channel that no row named.
        for (int n = 1; n <= ChannelRecord::Count; ++n) {
            if (!named.count(n))
                importer.Empty(n);
        }
    }

    for (int n = 1; n <= ChannelRecord::Count; ++n) {
        const auto bytes = [n](const ProgramData& state) {
            return state.Image.begin() + ChannelRecord::Offset(n);
        };
        // Each channel's record bytes are compared, so changedChannels lists only channels whose
        // bytes differ from the original.
        if (!std::equal(bytes(work), bytes(work) + ChannelRecord::Size, bytes(all)))
            result.changedChannels.push_back(n);
    }
    // Modified is set only when the image really changed; an import that changes nothing leaves it
    // as it was.
    if (work.Image != all.Image) {
        all.Image = work.Image;
        all.Modified = true;
    }
    // rows counts every non-blank data row, including the skipped ones.
    result.rows = k;
    return result;
}

}  // namespace rk
