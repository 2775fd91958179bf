/*
 * Holds one row per message (its id, its language-file key and its built-in text) in a constexpr
 * array indexed by Msg. The array is checked at compile time against the enum order. A switch maps
 * each id to its named MessageTable field. Keys and built-in texts come straight from the rows.
 * BuiltInMessages fills every field from the rows, and LoadMessages reads each key from the
 * language file with the row's text as the fallback.
 */
#include "core/lang/messages.h"

#include "core/common/ini_file.h"

namespace rk {

namespace {

struct MessageDef {
    Msg id;
    std::string_view key;
    std::string_view builtIn;
};

// In declaration order of MessageTable. The built-in texts are the program's own Chinese texts;
// note the ASCII "!" of ModError and PwdError against the full-width marks of the others.
constexpr MessageDef Definitions[MessageCount] = {
    {Msg::Confirmation, "Confirmation", "提示"},
    {Msg::ExitProgram, "ExitProgram", "确定要退出系统？"},
    {Msg::SaveProgram, "SaveProgram", "是否保存数据？"},
    {Msg::Channel, "Channel", "信道"},
    {Msg::Info, "Info", "信息"},
    {Msg::OutRange, "OutRange", "频率超出范围！"},
    {Msg::Caution, "Caution", "注意"},
    {Msg::FChBigT, "FChBigT", "起始频道应小于结束频道！"},
    {Msg::Close, "Close", "已关闭"},
    {Msg::Open, "Open", "已启动"},
    {Msg::ComError, "ComError", "检查所有连接及通信端口设置！"},
    {Msg::ModError, "ModError", "机型错误!"},
    {Msg::PwdError, "PwdError", "密码错误!"},
    {Msg::ClearData, "ClearData", "是否清空数据？"},
    {Msg::Modforce, "Modforce", "是否强制改写？"},
    {Msg::All, "All", "全部"},
    {Msg::ErrRange, "ErrRange", "频率出错！"},
    {Msg::ModelType, "ModelType", "机型"},
    {Msg::Frequency, "Frequency", "频率"},
    {Msg::ReadOk, "ReadOk", "读取完成！"},
    {Msg::WriteOk, "WriteOk", "写入完成！"},
    {Msg::LPortError, "LPortError", "无法打开端口！"},
    {Msg::BandError, "BandError", "电台的频段与数据的频段不同！"},
    {Msg::VerifyError, "VerifyError", "电台中的数据与写入的数据不符！"},
    {Msg::ErrValue, "ErrValue", "输入值无效！"},
};

// Runs at compile time: row i must carry the id whose value is i, or the static_assert stops the
// build, so Def can index the array by the id's value.
constexpr bool InDeclarationOrder()
{
    for (int i = 0; i < MessageCount; ++i) {
        if (static_cast<int>(Definitions[i].id) != i)
            return false;
    }
    return true;
}
static_assert(InDeclarationOrder(), "the table is indexed by Msg");

const MessageDef& Def(Msg id)
{
    return Definitions[static_cast<int>(id)];
}

}  // namespace

const std::string& MessageTable::Text(Msg id) const
{
    // One switch serves both overloads: the non-const one only picks a field and returns a
    // reference to it, and the result is bound back to a const reference.
    return const_cast<MessageTable*>(this)->Text(id);
}

std::string& MessageTable::Text(Msg id)
{
    switch (id) {
    case Msg::Confirmation: return Confirmation;
    case Msg::ExitProgram: return ExitProgram;
    case Msg::SaveProgram: return SaveProgram;
    case Msg::Channel: return Channel;
    case Msg::Info: return Info;
    case Msg::OutRange: return OutRange;
    case Msg::Caution: return Caution;
    case Msg::FChBigT: return FChBigT;
    case Msg::Close: return Close;
    case Msg::Open: return Open;
    case Msg::ComError: return ComError;
    case Msg::ModError: return ModError;
    case Msg::PwdError: return PwdError;
    case Msg::ClearData: return ClearData;
    case Msg::Modforce: return Modforce;
    case Msg::All: return All;
    case Msg::ErrRange: return ErrRange;
    case Msg::ModelType: return ModelType;
    case Msg::Frequency: return Frequency;
    case Msg::ReadOk: return ReadOk;
    case Msg::WriteOk: return WriteOk;
    case Msg::LPortError: return LPortError;
    case Msg::BandError: return BandError;
    case Msg::VerifyError: return VerifyError;
    case Msg::ErrValue: return ErrValue;
    }
    return Confirmation;  // unreachable for a valid id
}

std::string_view MessageKey(Msg id)
{
    return Def(id).key;
}

std::string_view BuiltInText(Msg id)
{
    return Def(id).builtIn;
}

const std::array<Msg, MessageCount>& AllMessages()
{
    // Built once, on the first call, from the rows in table order.
    static const std::array<Msg, MessageCount> all = [] {
        std::array<Msg, MessageCount> ids{};
        for (int i = 0; i < MessageCount; ++i)
            ids[static_cast<std::size_t>(i)] = Definitions[i].id;
        return ids;
    }();
    return all;
}

MessageTable BuiltInMessages()
{
    MessageTable messages;
    for (const MessageDef& d : Definitions)
        messages.Text(d.id) = std::string(d.builtIn);
    return messages;
}

void LoadMessages(MessageTable& messages, const std::string& dir, const std::string& languageName)
{
    // No separator is added between dir and the name, so dir carries its own trailing one. Each
    // lookup falls back to the row's built-in text, never to what `messages` held before.
    const IniFile file = IniFile::Load(dir + languageName + ".Ini");
    MessageTable loaded;
    for (const MessageDef& d : Definitions)
        loaded.Text(d.id) = file.ReadString("Language", d.key, d.builtIn);
    for (Note id : AllNotes())
        loaded.Notes[static_cast<std::size_t>(id)] = file.ReadString("Notes", NoteKey(id), BuiltInNote(id));
    // Filled into a fresh table and moved in at the end, so every field and note is replaced
    // together; notes start from the built-in set that the Notes member is initialised with.
    messages = std::move(loaded);
}

}  // namespace rk
