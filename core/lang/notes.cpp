/*
 * Holds one row per note (its id, its key in section [Notes] and its built-in text) in a constexpr
 * array indexed by Note and checked at compile time against the enum order. From that array it
 * hands out keys, built-in texts, the list of all ids and a full NoteTexts set. FillNote puts
 * values into a note's text. Both overloads share one template that walks the text once and asks a
 * callable for the value of each placeholder. So the number in a placeholder, not its place in the
 * text, decides which value goes where.
 */
#include "core/lang/notes.h"

namespace rk {

namespace {

struct NoteDef {
    Note id;
    std::string_view key;
    std::string_view builtIn;
};

// In declaration order of Note.
constexpr NoteDef Definitions[NoteCount] = {
    {Note::WriteIncomplete, "WriteIncomplete", "写入未完成，电台中的数据已不完整。请重新写入。"},
    {Note::FrequencyModelLimits, "FrequencyModelLimits",
     "输入值：%1 MHz；本机型的频率范围：%2 - %3 MHz；已存入：%4 MHz。"},
    {Note::FrequencyBand, "FrequencyBand", "输入值：%1 MHz；当前频段：%2 - %3 MHz；已存入：%4 MHz。"},
    {Note::FrequencyNotNumberKept, "FrequencyNotNumberKept",
     "“%1”不是频率：请输入以 MHz 为单位、用小数点的数字，例如 446.00625。未存入任何值。"},
    {Note::FrequencyBeyondModel, "FrequencyBeyondModel",
     "%1 MHz 超出本机型的频率范围 %2 - %3 MHz；未存入任何值。"},
    {Note::ToneRefused, "ToneRefused",
     "“%1”不是亚音：请输入“%2”、30.0 至 290.0 之间最多一位小数的 CTCSS 亚音（如 67.0），"
     "或 DCS 码：D、三位 0 至 7 的数字、再加 N 或 I（如 D023N）。未存入任何值。"},
    {Note::ChoiceRefused, "ChoiceRefused", "“%1”不是以下之一：%2。未存入任何值。"},
    {Note::FileTooShort, "FileTooShort", "文件只有 %1 字节，应为 %2 字节。"},
    {Note::FileUnknownIdent, "FileUnknownIdent", "文件中的机型代码“%1”不属于任何机型。"},
    {Note::FileBadBand, "FileBadBand", "文件中的频段“%1”不属于任何机型。"},
    {Note::RadioUnknownIdent, "RadioUnknownIdent", "电台报告的机型代码为“%1”；本程序支持：%2。"},
    {Note::RadioOtherModel, "RadioOtherModel",
     "电台报告的机型代码为“%1”（%2，%3 个信道）；当前数据属于 %4（“%5”，%6 个信道）。"},
    {Note::RadioBadBand, "RadioBadBand", "电台中的频段代码 %1 不属于任何机型。"},
    {Note::PortNoPermission, "PortNoPermission",
     "%1：没有使用该串口设备的权限。请将用户加入 dialout 组（sudo usermod -aG dialout $USER）"
     "并重新登录，或安装随程序提供的 udev 规则 60-rk5100-serial.rules。"},
    {Note::PortNotFound, "PortNotFound", "%1：没有该串口设备。请检查编程线是否已连接。"},
    {Note::PortInUse, "PortInUse", "%1：该串口设备正被其他程序使用。"},
    {Note::PortLost, "PortLost", "%1：串口设备已消失（编程线是否被拔出？）。"},
    {Note::PortOther, "PortOther", "%1：无法使用该串口设备。"},
    {Note::PortSystemText, "PortSystemText", "系统提示：%1"},
    {Note::CsvMissingColumns, "CsvMissingColumns", "文件中没有“%1”列，不是信道列表；未作任何更改。"},
    {Note::CsvUnclosedQuote, "CsvUnclosedQuote", "第 %1 行开始的带引号字段没有结束引号；未作任何更改。"},
    {Note::CsvChannelOutside, "CsvChannelOutside", "已跳过此行：信道 %1 不在 1 - %2 之内。"},
    {Note::CsvBadValue, "CsvBadValue", "已跳过此行：无法识别 %1 的值“%2”。"},
    {Note::CsvBadMode, "CsvBadMode", "已跳过此行：模式“%1”既不是 FM 也不是 NFM。"},
    {Note::CsvBeyondModel, "CsvBeyondModel", "已跳过此行：%1 %2 MHz 超出本机型的频率范围 %3 - %4 MHz。"},
    {Note::CsvRasterCut, "CsvRasterCut", "%1 %2 MHz 不在信道步进上；已存入：%3 MHz。"},
    {Note::CsvTxToneDropped, "CsvTxToneDropped", "发射亚音 %1 未存入：该信道没有发射频率。"},
    {Note::StoppedOpening, "StoppedOpening", "传输停止于打开串口时；已完成 %2 个数据块中的 %1 个。"},
    {Note::StoppedHandshake, "StoppedHandshake", "传输停止于握手阶段；已完成 %2 个数据块中的 %1 个。"},
    {Note::StoppedIdent, "StoppedIdent", "传输停止于读取机型代码阶段；已完成 %2 个数据块中的 %1 个。"},
    {Note::StoppedBlock, "StoppedBlock", "传输停止于电台地址 %3 的数据块；已完成 %2 个数据块中的 %1 个。"},
    {Note::BandMismatch, "BandMismatch", "电台的频段：%1；数据的频段：%2。"},
    {Note::VerifyDiffers, "VerifyDiffers", "第一个不同之处：电台地址 %1（%2）：电台中为 %3，写入的是 %4。"},
    {Note::PlaceChannelField, "PlaceChannelField", "信道 %1 %2"},
    {Note::PlaceSetting, "PlaceSetting", "功能设置 %1"},
    {Note::PlaceOffset, "PlaceOffset", "偏移 %1"},
    {Note::PlaceRadioAddress, "PlaceRadioAddress", "电台地址 %1"},
    {Note::PlaceEmpty, "PlaceEmpty", "（空）"},
    {Note::PlaceFlags, "PlaceFlags", "标志字节"},
    {Note::PlaceSpareByte, "PlaceSpareByte", "备用字节"},
    {Note::PlacePasswordBox, "PlacePasswordBox", "密码框"},
    {Note::PlaceNewPasswordBox, "PlaceNewPasswordBox", "新密码框"},
    {Note::PlaceIdentBlock, "PlaceIdentBlock", "机型代码块"},
    {Note::PlacePassword, "PlacePassword", "密码"},
    {Note::PlaceSerialNumber, "PlaceSerialNumber", "序列号"},
    {Note::PlaceWriteTime, "PlaceWriteTime", "写入时间"},
    {Note::BandWithCode, "BandWithCode", "%1（频段代码 %2）"},
    {Note::BandCodeOnly, "BandCodeOnly", "频段代码 %1"},
    {Note::NoFolderOpener, "NoFolderOpener", "此桌面没有能打开文件夹的程序"},
    {Note::PrintFailed, "PrintFailed", "报表未能在打印机“%1”上打印。"},
    {Note::NothingWritten, "NothingWritten", "没有向电台写入任何数据。"},
    {Note::WriteVerified, "WriteVerified", "已回读核对：电台中的数据与写入的一致。"},
    {Note::NoRadioAdvice, "NoRadioAdvice",
     "请检查：编程线是否已牢固插入电台和电脑；电台是否已开机；是否有使用串口设备的权限"
     "（将用户加入 dialout 组：sudo usermod -aG dialout $USER，然后重新登录；或安装随程序提供的 udev 规则 "
     "60-rk5100-serial.rules）。未列出的设备可以在设置文件 %1 的 [Ports] 节中命名，例如 COM5=/dev/ttyUSB0。"},
    {Note::OfferPortDialog, "OfferPortDialog", "是否现在打开串口对话框并查找电台？"},
    {Note::PortReady, "PortReady", "可以使用"},
    {Note::PortBusy, "PortBusy", "正被其他程序使用"},
    {Note::PortDenied, "PortDenied", "没有权限"},
    {Note::PortMissing, "PortMissing", "此路径下没有设备"},
};

// Row i must carry the id whose value is i; otherwise the build stops, since NoteKey, BuiltInNote
// and BuiltInNotes all index by that value.
constexpr bool InDeclarationOrder()
{
    for (int i = 0; i < NoteCount; ++i) {
        if (static_cast<int>(Definitions[i].id) != i)
            return false;
    }
    return true;
}
static_assert(InDeclarationOrder(), "the table is indexed by Note");

}  // namespace

std::string_view NoteKey(Note id)
{
    // No range check is made, so the id must be one of the enumerators.
    return Definitions[static_cast<int>(id)].key;
}

std::string_view BuiltInNote(Note id)
{
    return Definitions[static_cast<int>(id)].builtIn;
}

const std::array<Note, NoteCount>& AllNotes()
{
    // Initialised once, on the first call, listing the ids in table order.
    static const std::array<Note, NoteCount> all = [] {
        std::array<Note, NoteCount> ids{};
        for (int i = 0; i < NoteCount; ++i)
            ids[static_cast<std::size_t>(i)] = Definitions[i].id;
        return ids;
    }();
    return all;
}

NoteTexts BuiltInNotes()
{
    NoteTexts texts;
    // Each row goes to the slot of its id, which the compile-time check makes equal to its row.
    for (const NoteDef& d : Definitions)
        texts[static_cast<std::size_t>(d.id)] = std::string(d.builtIn);
    return texts;
}

namespace {

// `text` with %1 .. %9 replaced by value(0) .. value(count - 1).
template <typename Value> std::string Fill(std::string_view text, std::size_t count, Value value)
{
    std::string out;
    // Only a first guess at the size: values longer than their placeholders make the string grow
    // past it.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A placeholder is one % followed by one digit from 1 to 9, so "%10" is %1 followed by a
        // 0, while "%0", a trailing % or "50%" are copied unchanged.
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder with no value is dropped, marker and all: "%3" with two values leaves
            // nothing. Example: "%1 of %2" with {"3", "8"} gives "3 of 8", and the same values
            // fill "%2 / %1" as "8 / 3".
            if (n < count)
                out += value(n);
            // Steps past the digit, which belongs to the placeholder.
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string FillNote(std::string_view text, std::initializer_list<std::string_view> values)
{
    // values.begin()[n] indexes the list like an array; n is always below values.size(), because
    // Fill asks only for n under count.
    return Fill(text, values.size(), [&](std::size_t n) { return values.begin()[n]; });
}

std::string FillNote(std::string_view text, const std::vector<std::string>& values)
{
    // The lambda returns a reference into the vector, and Fill appends the text straight from it.
    return Fill(text, values.size(), [&](std::size_t n) -> const std::string& { return values[n]; });
}

}  // namespace rk
