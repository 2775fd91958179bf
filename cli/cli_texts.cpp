#include "cli/cli_texts.h"

#include <array>

#include "cli/cli_language.h"
#include "core/lang/notes.h"

namespace rk::cli {

namespace {

struct Phrase {
    CliText id;
    std::string_view english;
    std::string_view chinese;
};

constexpr std::array<Phrase, 27> Phrases = {{
    {CliText::Interrupted, "interrupted by %1", "被 %1 中断"},
    {CliText::ReadNotSaved, "Nothing was saved.", "未保存任何文件。"},
    {CliText::NoBackupBandUnchecked, "no backup was read (--no-backup), so the radio's band was not checked",
     "未先读取备份（--no-backup），因此未检查电台的频段"},
    {CliText::BackupReadFailed, "the backup read failed: nothing was written to the radio",
     "备份读取失败：未向电台写入任何数据"},
    {CliText::NothingWrittenForce, "nothing was written; give --force to write anyway",
     "未写入任何数据；如仍要写入，请加 --force"},
    {CliText::NothingWrittenSignal, "stopped before the write: nothing was written to the radio",
     "在写入之前停止：未向电台写入任何数据"},
    {CliText::NothingWrittenToRadio, "nothing was written to the radio", "未向电台写入任何数据"},
    {CliText::BackupNotSaved, "cannot save the backup (%1)", "无法保存备份（%1）"},
    {CliText::ResultWritten, "written %1, %2, %3", "已写入 %1，%2，%3"},
    {CliText::ResultRead, "read into %1, %2, %3", "已读入 %1，%2，%3"},
    {CliText::ResultHoldsFile, "holds what %1 holds", "与 %1 的内容一致"},
    {CliText::ResultDiffers, "differs from %1 in %2 place(s)", "与 %1 有 %2 处不同"},
    {CliText::NewPasswordSet, "new password set", "已设置新密码"},
    {CliText::NewPasswordCleared, "password cleared", "已清除密码"},
    {CliText::BackupSaved, "backup %1", "备份 %1"},
    {CliText::Verified, "verified", "已校验"},
    {CliText::RadiosFailed, "%1 of %2 radios failed", "%2 台电台中有 %1 台失败"},
    {CliText::AnsweredYesForce, "answered Yes: --force", "已回答“是”：--force"},
    {CliText::WrittenAnywayForce, "written anyway: --force", "仍然写入：--force"},
    {CliText::NoValidAnswer, "no valid answer on %1", "%1 上没有有效应答"},
    {CliText::ListPortsHint, "'rk5100-cli ports' lists the ports", "'rk5100-cli ports' 列出可用端口"},
    {CliText::PortHelp, "see \"Serial ports on Linux\" in the README",
     "参见 README 的 \"Serial ports on Linux\" 一节"},
    {CliText::Empty, "(empty)", "（空）"},
    {CliText::ChannelWord, "channel %1", "信道 %1"},
    {CliText::FunctionSettingWord, "function setting %1", "功能设置 %1"},
    {CliText::OffsetWord, "offset %1", "偏移 %1"},
    {CliText::NeverWritten, "never", "从未写入"},
}};

}  // namespace

std::string Say(CliText text, std::initializer_list<std::string_view> values)
{
    for (const Phrase& p : Phrases)
        if (p.id == text)
            return FillNote(RunLanguage() == CliLanguage::Chinese ? p.chinese : p.english, values);
    return {};
}

}  // namespace rk::cli
