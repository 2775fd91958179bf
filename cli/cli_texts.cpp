/*
 * Holds every phrase the command line prints, in both languages, and picks one at the moment it is
 * needed. Phrases is a constant array that pairs each CliText id with an English and a Chinese
 * text. Say finds the entry for an id, chooses the text by RunLanguage, and hands it with the
 * caller's values to FillNote for the %1, %2 ... places the phrases hold. Because the language is
 * read on every call, a text produced after ChooseRunLanguage follows --language. Messages, help
 * pages, the overview, usage lines and progress words all come from this one table.
 */
#include "cli/cli_texts.h"

#include "cli/cli_language.h"
#include "core/lang/notes.h"

namespace rk::cli {

namespace {

// One entry of the table: an id and its two renderings. Both texts are string_views over string
// literals, so they exist for the whole run and the table owns nothing. Both texts receive the
// same values, so an entry's Chinese text may order its places differently while each number still
// names the same value. For example, RadiosFailed puts %2 before %1 in Chinese.
struct Phrase {
    // Looked up by equality. The first entry with a given id is the one used, and an id with no
    // entry makes Say return an empty string.
    CliText id;
    // Chosen whenever RunLanguage is not Chinese, so English is the text for every run that has
    // not chosen Chinese.
    std::string_view english;
    // Chosen only when RunLanguage is Chinese. The usage-error line keeps "error:" untranslated in
    // this column, matching the fixed "error:" prefix that Failure and MessageFailure print.
    std::string_view chinese;
};

// Say searches this table linearly, so the order of the entries does not affect lookup. The read,
// write and verify details hold a %1 line right after "options:\n". PrintCommandHelp fills it with
// PortOptionsHelp, so the port options appear in the same form in each of those help pages.
// Phrases that end in "\n", such as UsageLine and the overview parts, are written out as they are,
// so the newline belongs to the phrase. JSON key names inside help texts stay in English in both
// columns, because the output keys do not change with the language.
constexpr Phrase Phrases[] = {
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
    {CliText::StandardInput, "standard input", "标准输入"},
    {CliText::StandardOutput, "standard output", "标准输出"},

    {CliText::Saved, "saved", "已保存"},
    {CliText::ChannelsOf, "channels of %1", "%1 的信道"},
    {CliText::ImportSaved, "saved, %1 channel(s) changed, %2 row(s) skipped",
     "已保存，更改了 %1 个信道，跳过了 %2 行"},
    {CliText::CsvLine, "line %1", "第 %1 行"},
    {CliText::NewImage, "new image, %1, %2", "新数据，%1，%2"},
    {CliText::ReadFrom, "read from %1, %2, %3", "读自 %1，%2，%3"},
    {CliText::OnePage, "%1 page", "%1 页"},
    {CliText::Pages, "%1 pages", "%1 页"},
    {CliText::StageReading, "reading", "读取中"},
    {CliText::StageWriting, "writing", "写入中"},
    {CliText::StageBackingUp, "backing up", "备份中"},
    {CliText::StageDone, "done", "完成"},
    {CliText::StageFailed, "failed", "失败"},
    {CliText::UnknownModel, "unknown", "未知机型"},
    {CliText::SignalNumber, "signal %1", "信号 %1"},
    {CliText::QuestionRetry, "retry? [y/N]", "重试？[y/N]"},
    {CliText::AnswerYes, "Yes", "是"},
    {CliText::AnswerNo, "No", "否"},
    {CliText::AnswerRetry, "Retry", "重试"},
    {CliText::AnswerCancel, "Cancel", "取消"},
    {CliText::NoPortNow, "no serial port can be opened now.", "现在没有可以打开的串口。"},
    {CliText::NoPortNowSeePorts, "no serial port can be opened now; see 'rk5100-cli ports'",
     "现在没有可以打开的串口；参见 'rk5100-cli ports'"},
    {CliText::NoRadioAnswered, "no radio answered on any port.", "没有任何端口上的电台应答。"},
    {CliText::MayNotOpen,
     "you may not open %1: join the group that owns the device (usually dialout) and log in again.",
     "你无权打开 %1：请加入拥有该设备的用户组（通常是 dialout）后重新登录。"},
    {CliText::PortsReadme,
     "See \"Serial ports on Linux\" in the README (permissions, programs that take USB serial adapters, "
     "pointing a COM name at a device).",
     "参见 README 的 \"Serial ports on Linux\" 一节（权限、占用 USB 串口适配器的程序、把 COM 名指向设备）。"},
    {CliText::OpenFolder, "cannot open \"%1\": it is a folder", "无法打开“%1”：这是一个文件夹"},
    {CliText::WriteFolder, "cannot write \"%1\": it is a folder", "无法写入“%1”：这是一个文件夹"},
    {CliText::FolderMissing, "cannot write: the folder \"%1\" does not exist", "无法写入：文件夹“%1”不存在"},
    {CliText::NothingRead, "%1; nothing was read", "%1；未读取电台"},
    {CliText::CannotWriteOutput, "cannot write the output", "无法写出输出"},
    {CliText::CannotRead, "cannot read \"%1\"", "无法读取“%1”"},
    {CliText::CannotWrite, "cannot write \"%1\"", "无法写入“%1”"},
    {CliText::CannotReadStandardInput, "cannot read standard input", "无法读取标准输入"},
    {CliText::CannotWriteStandardOutput, "cannot write to standard output", "无法写入标准输出"},
    {CliText::StandardInputOnce, "standard input (\"-\") can be read only once",
     "标准输入（\"-\"）只能读取一次"},
    {CliText::TransferCancelled, "the transfer was cancelled", "传输已取消"},
    {CliText::WithoutSerialPorts, "this rk5100-cli was built without serial port support (Qt SerialPort)",
     "此 rk5100-cli 构建时未包含串口支持（Qt SerialPort）"},
    {CliText::NotChanged, "\"%1\" was not changed", "“%1”未被修改"},
    {CliText::ChannelEmptySetRx, "channel %1 is empty: set rx first to create it",
     "信道 %1 为空：请先设置 rx 以建立该信道"},
    {CliText::ChannelNoTxSetTx, "channel %1 has no TX frequency: set tx before %2",
     "信道 %1 没有发射频率：请先设置 tx 再设置 %2"},
    {CliText::ChannelFieldRefused, "channel %1 %2: %3 (%4)", "信道 %1 %2：%3（%4）"},
    {CliText::EveryRowSkipped, "every row of %1 was skipped; \"%2\" was not written",
     "%1 的每一行都被跳过；未写入“%2”"},
    {CliText::AndThen, "%1; %2", "%1；%2"},
    {CliText::OffsetOwner, "%1 (%2)", "%1（%2）"},

    {CliText::UsageErrorLine, "error: %1 (see '%2 --help')", "error: %1（参见 '%2 --help'）"},
    {CliText::UnknownCommand, "unknown command \"%1\"", "未知命令“%1”"},
    {CliText::UnknownOption, "unknown option %1", "未知选项 %1"},
    {CliText::TakesNoValue, "%1 takes no value", "%1 不带值"},
    {CliText::NeedsValue, "%1 needs a value", "%1 需要一个值"},
    {CliText::OptionTwice, "%1 is given twice; give it once", "%1 给了两次；只能给一次"},
    {CliText::LanguageNeedsValue, "--language needs a value, en or zh", "--language 需要一个值：en 或 zh"},
    {CliText::LanguageTwice, "--language is given twice", "--language 给了两次"},
    {CliText::LanguageUnknown, "--language takes en or zh, got \"%1\"",
     "--language 只接受 en 或 zh，给的是“%1”"},
    {CliText::LanguageVariableUnknown, "RK5100_LANGUAGE must be en or zh, got \"%1\"",
     "RK5100_LANGUAGE 必须是 en 或 zh，现在是“%1”"},
    {CliText::MissingArgument, "missing %1", "缺少 %1"},
    {CliText::OneArgument, "give exactly one %1", "只能给一个 %1"},
    {CliText::UnexpectedArgument, "unexpected argument \"%1\"", "多余的参数“%1”"},
    {CliText::FileGoesAfterOutput, "unexpected argument \"%1\" (the file goes after -o)",
     "多余的参数“%1”（文件名应写在 -o 之后）"},
    {CliText::TwoDataFiles, "give two data files, A.dat and B.dat", "请给出两个数据文件 A.dat 和 B.dat"},
    {CliText::ExactlyTwoDataFiles, "give exactly two data files", "只能给出两个数据文件"},
    {CliText::DataFileAndCsv, "give FILE.dat and IN.csv", "请给出 FILE.dat 和 IN.csv"},
    {CliText::ExactlyDataFileAndCsv, "give exactly FILE.dat and IN.csv", "只能给出 FILE.dat 和 IN.csv"},
    {CliText::OutputNeedsName, "-o needs a file name", "-o 需要一个文件名"},
    {CliText::OutputIsInput, "the output \"%1\" is the same file as the input \"%2\"; nothing was written",
     "输出“%1”与输入“%2”是同一个文件；未写入任何内容"},
    {CliText::RenumberRange, "--renumber=N takes a channel from 1 to 16, got \"%1\"",
     "--renumber=N 只接受 1 至 16 的信道号，给的是“%1”"},
    {CliText::ChannelRange, "--channel is a number from 1 to 16, got \"%1\"",
     "--channel 是 1 至 16 的数字，给的是“%1”"},
    {CliText::ChannelBeforeSet, "--channel N must come before --set", "--channel N 必须写在 --set 之前"},
    {CliText::NothingToEdit, "nothing to do: give --channel N and --set FIELD=VALUE",
     "没有要做的修改：请给出 --channel N 和 --set FIELD=VALUE"},
    {CliText::SetNeedsFieldValue, "--set needs FIELD=VALUE, got \"%1\"",
     "--set 需要 FIELD=VALUE，给的是“%1”"},
    {CliText::UnknownField, "unknown field \"%1\"; the fields are %2", "未知字段“%1”；可用的字段：%2"},
    {CliText::UnknownBand, "unknown band \"%1\"; the bands are %2", "未知频段“%1”；可用的频段：%2"},
    {CliText::BandWithoutModel, "no model offers the band \"%1\"; the bands are %2",
     "没有机型提供频段“%1”；可用的频段：%2"},
    {CliText::BackupNeedsFolder, "--backup needs a folder", "--backup 需要一个文件夹"},
    {CliText::BackupOrNoBackup, "give --backup DIR or --no-backup, not both",
     "--backup DIR 与 --no-backup 只能给其中一个"},
    {CliText::PasswordTooLong, "--new-password takes up to 8 characters, got %1",
     "--new-password 最多 8 个字符，给了 %1 个"},
    {CliText::PasswordCharacters, "--new-password takes letters, digits and blanks only",
     "--new-password 只能包含字母、数字和空格"},
    {CliText::PortOrDevice, "give --port or --device, not both", "--port 与 --device 只能给其中一个"},
    {CliText::MissingPortOrDevice, "missing --port COMn or --device PATH",
     "缺少 --port COMn 或 --device PATH"},
    {CliText::DeviceNeedsPath, "--device needs a device path", "--device 需要一个设备路径"},
    {CliText::PortNeedsComName, "--port takes a COM name such as COM1, got \"%1\"",
     "--port 需要一个 COM 端口名（如 COM1），给的是“%1”"},
    {CliText::RadioTwice, "%1 is given twice", "%1 给了两次"},

    {CliText::UsageLine, "usage: rk5100-cli %1\n", "用法：rk5100-cli %1\n"},
    {CliText::OverviewHead,
     "usage: rk5100-cli <command> [arguments]\n"
     "       rk5100-cli <command> --help\n"
     "       rk5100-cli --version\n\n"
     "Reads, edits and writes RK-5100 radio images (.dat data files).\n\n"
     "commands:\n",
     "用法：rk5100-cli <命令> [参数]\n"
     "      rk5100-cli <命令> --help\n"
     "      rk5100-cli --version\n\n"
     "读取、编辑和写入 RK-5100 电台的数据（.dat 数据文件）。\n\n"
     "命令：\n"},
    {CliText::OverviewTail,
     "\nEvery command also takes -q, --quiet (leave out the lines that only report success)\n"
     "and -h, --help. A file name \"-\" reads standard input or writes standard output.\n"
     "An output (-o) that is the same file as an input is refused; a read-only file is\n"
     "never replaced. Every command also takes --language en|zh (or RK5100_LANGUAGE; else a\n"
     "locale starting with zh means Chinese): the language of help, tables, setting names,\n"
     "messages and notes.\n"
     "\nExit status: 0 done, 1 failed (nothing changed), 2 wrong arguments, 3 the files differ (diff),\n"
     "130/143 a transfer stopped by Ctrl+C or SIGTERM.\n",
     "\n每个命令还接受 -q、--quiet（省略只报告成功的行）和 -h、--help。文件名“-”表示\n"
     "从标准输入读取或写到标准输出。与某个输入为同一文件的输出（-o）会被拒绝；只读文件\n"
     "绝不会被替换。每个命令还接受 --language en|zh（或环境变量 RK5100_LANGUAGE；否则以 zh\n"
     "开头的区域设置表示中文）：决定帮助、表格、设置名称、消息和说明所用的语言。\n"
     "\n退出码：0 完成，1 失败（未做任何改动），2 参数错误，3 文件不同（diff），\n"
     "130/143 传输被 Ctrl+C 或 SIGTERM 中止。\n"},
    {CliText::PortOptionsHelp,
     "  --port COMn        the serial port by its COM name (see 'rk5100-cli ports')\n"
     "  --device PATH      a serial device by its path, e.g. /dev/ttyUSB0 or the\n"
     "                     pseudo-terminal rk5100-sim prints\n",
     "  --port COMn        按 COM 名称指定串口（参见 'rk5100-cli ports'）\n"
     "  --device PATH      按路径指定串口设备，例如 /dev/ttyUSB0，或 rk5100-sim\n"
     "                     显示的伪终端\n"},

    {CliText::NewSummary, "Make a new image (the defaults of File, New) and save it as a data file.",
     "新建一份数据（即“文件 > 新建”的默认值）并保存为数据文件。"},
    {CliText::NewDetails,
     "options:\n"
     "  --band BAND        the frequency band, e.g. \"150 - 174MHz\" (blanks, case and \"MHz\"\n"
     "                     may be left out: 150-174); the model that offers it is chosen.\n"
     "                     Default: the model and band the program starts with.\n"
     "  -o, --output FILE  the data file to write; an existing file is replaced, a read-only\n"
     "                     one never. -o - writes it to standard output.\n",
     "选项：\n"
     "  --band BAND        频段，例如“150 - 174MHz”（空格、大小写和“MHz”可以省略：\n"
     "                     150-174）；自动选用提供该频段的机型。\n"
     "                     默认：程序启动时的机型和频段。\n"
     "  -o, --output FILE  要写入的数据文件；已有的文件会被替换，只读文件绝不会。\n"
     "                     -o - 写到标准输出。\n"},
    {CliText::EditSummary, "Edit channels as typing into the channel grid does, then save the file.",
     "像在信道编辑表格中输入一样修改信道，然后保存文件。"},
    {CliText::EditDetails,
     "options:\n"
     "  -c, --channel N         the channel (1..16) the following --set entries edit\n"
     "  -s, --set FIELD=VALUE   one entry; entries apply in the order given\n"
     "\nfields:\n"
     "  rx, tx                  frequency in MHz, e.g. 446.00625; rx on an empty channel\n"
     "                          creates it (TX = RX, no tones, High, Wide, options No);\n"
     "                          rx= deletes the channel, tx= clears TX and its tone\n"
     "  rx_tone, tx_tone        None, a CTCSS tone from 30.0 to 290.0 with at most one\n"
     "                          decimal (67, 88.5), or a DCS code: D, three digits 0 to 7,\n"
     "                          N or I, in any case (D023N, d754i)\n"
     "  power                   Low | High (or 低 | 高)\n"
     "  bandwidth               Wide | Narrow (or 宽带 | 窄带)\n"
     "  scan_add, compander,\n"
     "  scrambler, busy_lock    Yes | No (or 是 | 否)\n"
     "                          in any letter case, in English or Chinese\n"
     "\nValues are stored exactly as given, or refused. A frequency is cut to the channel\n"
     "raster as the grid cuts it; one outside the band is stored with a message printed as\n"
     "\"warning: <Key>: <text>\". A value that cannot be read (abc, 88,5, D089N, 300), a\n"
     "frequency outside the model's limits, and an entry the grid would not take (tx on an\n"
     "empty channel, a tone without TX) are errors: then no entry is stored and the file is\n"
     "not changed (exit 1).\n",
     "选项：\n"
     "  -c, --channel N         其后的 --set 所修改的信道（1..16）\n"
     "  -s, --set FIELD=VALUE   一项修改；按给出的顺序依次生效\n"
     "\n字段：\n"
     "  rx, tx                  频率，单位 MHz，例如 446.00625；对空信道设置 rx 即新建\n"
     "                          该信道（发射频率 = 接收频率，无亚音，高功率，宽带，各选项为否）；\n"
     "                          rx= 删除该信道，tx= 清除发射频率及其亚音\n"
     "  rx_tone, tx_tone        None、30.0 至 290.0 之间最多一位小数的 CTCSS 亚音（67、88.5），\n"
     "                          或 DCS 码：D、三位 0 至 7 的数字、再加 N 或 I，大小写均可\n"
     "                          （D023N、d754i）\n"
     "  power                   低 | 高（或 Low | High）\n"
     "  bandwidth               宽带 | 窄带（或 Wide | Narrow）\n"
     "  scan_add, compander,\n"
     "  scrambler, busy_lock    是 | 否（或 Yes | No）\n"
     "                          中文或英文均可，英文不分大小写\n"
     "\n值要么按给出的原样存入，要么被拒绝。频率按信道编辑表格的方式对齐到信道步进；\n"
     "超出频段的频率照样存入，并显示一条消息“warning: <键名>: <文字>”。无法读懂的值\n"
     "（abc、88,5、D089N、300）、超出本机型频率范围的频率，以及表格不接受的输入（空信道上的\n"
     "tx、没有发射频率时的亚音）都是错误：此时不存入任何一项，文件也不改动（退出码 1）。\n"},
    {CliText::ShowSummary,
     "Show model, band, serial number, write time, channels and function settings of a data file.",
     "显示数据文件的机型、频段、序列号、写入时间、信道和功能设置。"},
    {CliText::ShowDetails,
     "options:\n"
     "  --json   print one JSON object instead of tables (see the README):\n"
     "           {\"ident\", \"model\", \"band\", \"band_code\", \"serial\",\n"
     "            \"write_time\" (null when never written), \"channels\": 16 objects,\n"
     "            \"function_settings\": {name: {\"label\", \"value\", \"text\"}}}\n"
     "           A channel holds rx, tx (null without TX), rx_tone and tx_tone (null for\n"
     "           none), power \"High\"/\"Low\", bandwidth \"Wide\"/\"Narrow\" and true/false\n"
     "           for scan_add, compander, scrambler, busy_lock; an empty channel is\n"
     "           {\"channel\": n, \"rx\": null}.\n"
     "\nThe file is opened exactly as File, Open opens it; it is never changed.\n",
     "选项：\n"
     "  --json   输出一个 JSON 对象而不是表格（参见 README）：\n"
     "           {\"ident\", \"model\", \"band\", \"band_code\", \"serial\",\n"
     "            \"write_time\"（从未写入时为 null）, \"channels\"：16 个对象,\n"
     "            \"function_settings\": {名称: {\"label\", \"value\", \"text\"}}}\n"
     "           每个信道含 rx、tx（无发射频率时为 null）、rx_tone 和 tx_tone（无亚音时为\n"
     "           null）、power \"High\"/\"Low\"、bandwidth \"Wide\"/\"Narrow\"，以及\n"
     "           scan_add、compander、scrambler、busy_lock 的 true/false；空信道为\n"
     "           {\"channel\": n, \"rx\": null}。\n"
     "\n文件的打开方式与“文件 > 打开”完全相同；文件绝不会被改动。\n"},
    {CliText::DiffSummary,
     "Show what differs between two data files; exit 0 when they agree, 3 when they differ.",
     "显示两个数据文件的不同之处；相同时退出码为 0，不同时为 3。"},
    {CliText::DiffDetails,
     "Both files are opened exactly as File, Open opens them and are never changed. Channels\n"
     "are compared field by field with the texts of the channel grid, function settings by\n"
     "name with the texts of the Function Setting window, every other byte by its offset in\n"
     "the image. The ident block (model and band) and the write time are left out.\n"
     "\nOne line per difference, in the order of the image:\n"
     "  channel 3 rx: 446.00625 -> 446.01250\n"
     "  function setting Squelch Level: 5 -> 3\n"
     "  offset 0x160 (serial number): 0x41 -> 0x42\n"
     "(empty) stands for a cell the grid shows empty (an empty channel, no TX frequency).\n"
     "\noptions:\n"
     "  --json   print a JSON array instead, one object per difference:\n"
     "           {\"kind\": \"channel\", \"channel\", \"field\", \"offset\", \"a\", \"b\"}\n"
     "           {\"kind\": \"setting\", \"setting\", \"offset\", \"a\", \"b\"}\n"
     "           {\"kind\": \"byte\", \"owner\" (when the byte has one), \"offset\", \"a\", \"b\"}\n"
     "\nexit codes: 0 equal, 3 different, 1 a file cannot be opened, 2 wrong arguments.\n",
     "两个文件的打开方式与“文件 > 打开”完全相同，且绝不会被改动。信道按字段比较，用信道\n"
     "编辑表格中的文字；功能设置按名称比较，用“功能设置”窗口中的文字；其余每个字节按其\n"
     "在数据中的偏移比较。机型代码块（机型和频段）和写入时间不参与比较。\n"
     "\n每个不同之处一行，按数据中的顺序：\n"
     "  信道 3 rx: 446.00625 -> 446.01250\n"
     "  功能设置 静噪等级: 5 -> 3\n"
     "  偏移 0x160 (序列号): 0x41 -> 0x42\n"
     "（空）表示表格中显示为空的格子（空信道、无发射频率）。\n"
     "\n选项：\n"
     "  --json   改为输出一个 JSON 数组，每个不同之处一个对象：\n"
     "           {\"kind\": \"channel\", \"channel\", \"field\", \"offset\", \"a\", \"b\"}\n"
     "           {\"kind\": \"setting\", \"setting\", \"offset\", \"a\", \"b\"}\n"
     "           {\"kind\": \"byte\", \"owner\"（字节有归属时）, \"offset\", \"a\", \"b\"}\n"
     "\n退出码：0 相同，3 不同，1 文件无法打开，2 参数错误。\n"},
    {CliText::ReportSummary,
     "Write the printed summary of a data file as a PDF (the pages of File, Print Preview).",
     "把数据文件的打印摘要写成 PDF（即“文件 > 打印预览”中的页面）。"},
    {CliText::ReportDetails,
     "options:\n"
     "  -o, --output FILE  the PDF to write; an existing file is replaced. -o - writes the\n"
     "                     PDF to standard output.\n"
     "\nThe texts are in the language of the run (--language). No display is needed.\n",
     "选项：\n"
     "  -o, --output FILE  要写入的 PDF；已有的文件会被替换。-o - 把 PDF 写到标准输出。\n"
     "\n文字使用本次运行的语言（--language）。不需要显示器。\n"},
    {CliText::PortsSummary, "List the serial ports that can be opened now, each with its device.",
     "列出当前可以打开的串口及其设备。"},
    {CliText::PortsDetails,
     "Each line is a COM name and the device it stands for; give the name to read and write\n"
     "with --port. On Linux the names come from the [Ports] section of the settings file\n"
     "SysInfo.Ini (COM5=/dev/ttyUSB0) or, without one, from the devices present: /dev/ttyUSB*,\n"
     "then /dev/ttyACM*, then /dev/ttyS*, numbered from COM1. A port another program holds\n"
     "is not listed.\n"
     "\noptions:\n"
     "  --json   one JSON object: {\"ports\": [{\"port\", \"device\"}], \"no_permission\": [devices\n"
     "           this user may not open]}\n",
     "每行是一个 COM 名称及其对应的设备；读写时用 --port 给出该名称。在 Linux 上，名称来自\n"
     "设置文件 SysInfo.Ini 的 [Ports] 节（COM5=/dev/ttyUSB0），没有该节时来自现有设备：\n"
     "依次为 /dev/ttyUSB*、/dev/ttyACM*、/dev/ttyS*，从 COM1 起编号。被其他程序占用的端口\n"
     "不列出。\n"
     "\n选项：\n"
     "  --json   一个 JSON 对象：{\"ports\": [{\"port\", \"device\"}], \"no_permission\": [当前用户\n"
     "           无权打开的设备]}\n"},
    {CliText::DetectSummary, "Find the ports with a radio on them.", "查找连接着电台的端口。"},
    {CliText::DetectDetails,
     "options:\n"
     "  --device PATH      probe this device instead of the ports; may be given again\n"
     "  --json             one JSON line per port: {\"port\" (null without a COM name),\n"
     "                     \"device\", \"radio\" (true when one answered), \"model\", \"ident\"}\n"
     "\nEvery port that 'rk5100-cli ports' lists (present and not held by another program), or\n"
     "every device given, is probed at once: the handshake and the ident request, then the\n"
     "end byte, so the radio leaves programming mode at once. A port without a radio is given\n"
     "up after three unanswered handshakes (under two seconds). One line per port:\n"
     "  COMn DEVICE MODEL IDENT   a radio answered\n"
     "  COMn DEVICE -             none did\n"
     "(\"-\" for the COM name of a device that no COM name stands for.)\n"
     "\nexit codes: 0 a radio answered, 1 none did, 130/143 stopped by Ctrl+C or SIGTERM.\n",
     "选项：\n"
     "  --device PATH      探测这个设备而不是各个端口；可以给多次\n"
     "  --json             每个端口一行 JSON：{\"port\"（没有 COM 名称时为 null）,\n"
     "                     \"device\", \"radio\"（有电台应答时为 true）, \"model\", \"ident\"}\n"
     "\n'rk5100-cli ports' 列出的每个端口（存在且未被其他程序占用），或给出的每个设备，\n"
     "同时探测：握手并请求机型代码，然后发送结束字节，使电台立即退出写频模式。连续三次\n"
     "握手无应答（不到两秒）即放弃没有电台的端口。每个端口一行：\n"
     "  COMn DEVICE MODEL IDENT   有电台应答\n"
     "  COMn DEVICE -             无电台应答\n"
     "（没有对应 COM 名称的设备，其 COM 名称处显示“-”。）\n"
     "\n退出码：0 有电台应答，1 无电台应答，130/143 被 Ctrl+C 或 SIGTERM 中止。\n"},
    {CliText::ReadSummary, "Read the radio over a serial port and save its image as a data file.",
     "通过串口读取电台，并把其数据保存为数据文件。"},
    {CliText::ReadDetails,
     "options:\n"
     "%1"
     "  -o, --output FILE  the data file to write; an existing file is replaced, but only\n"
     "                     after a complete read; a read-only file never. -o - writes it\n"
     "                     to standard output.\n"
     "\nThe read runs as Program, Read From Radio does: the radio's model and band become\n"
     "those of the file. A progress bar is shown on stderr when it is a terminal. When the read\n"
     "fails, the message the program would show is printed as \"error: <Key>: <text>\" and no\n"
     "file is written.\n",
     "选项：\n"
     "%1"
     "  -o, --output FILE  要写入的数据文件；已有的文件只有在完整读取之后才被替换；只读\n"
     "                     文件绝不会。-o - 写到标准输出。\n"
     "\n读取过程与“写频 > 从电台读取”相同：电台的机型和频段成为文件的机型和频段。stderr\n"
     "是终端时显示进度条。读取失败时，以“error: <键名>: <文字>”的形式显示程序本会显示的\n"
     "消息，且不写入任何文件。\n"},
    {CliText::WriteSummary, "Write a data file to the radio over a serial port.",
     "通过串口把数据文件写入电台。"},
    {CliText::WriteDetails,
     "options:\n"
     "%1"
     "                     Give --port or --device once per radio: all are written at once,\n"
     "                     each over its own port.\n"
     "  --backup DIR       keep the backups in DIR instead of the desktop program's folder,\n"
     "                     $XDG_DATA_HOME/rk5100/backups (~/.local/share/rk5100/backups).\n"
     "                     Every write reads each radio first and keeps what it held there,\n"
     "                     one file per radio named by date and time, model and serial\n"
     "                     number; a radio whose read fails is not written. A radio of\n"
     "                     another band than the file's is refused (BandError)\n"
     "  --no-backup        write without reading the radio first: no backup, and the radio's\n"
     "                     band is not checked (a warning says so)\n"
     "  --verify           read each radio back after the write and compare every byte sent;\n"
     "                     a difference is a VerifyError naming the first radio address\n"
     "  --force            answer Yes when the radio reports another model than the file's\n"
     "                     (the Modforce question) and write a radio of another band; without\n"
     "                     it nothing is written then\n"
     "  --new-password TEXT\n"
     "                     set a new radio password (up to 8 letters and digits), as the\n"
     "                     password window with its tick box on does; an empty TEXT clears\n"
     "                     the password\n"
     "  --json             one JSON line per radio, in the order they finished (see the\n"
     "                     README): {\"port\", \"device\", \"file\", \"ok\", \"model\", \"band\",\n"
     "                     \"backup\", \"band_checked\", \"verified\", \"new_password\",\n"
     "                     \"warnings\", \"error\"}\n"
     "\nThe write runs as Program, Write To Radio does: the ident block and the write time are\n"
     "stamped into the image before it is sent. The file itself is not changed. When the write\n"
     "fails, the message the program would show is printed as \"error: <Key>: <text>\"; when\n"
     "blocks had gone to the radio, a line that says the radio is left half-written follows:\n"
     "write the file again. With several radios a line per radio shows the progress on a\n"
     "terminal, then each radio gets a result line that starts with its port, all on stdout\n"
     "in the order the radios finished, failures included; with -q only the failures are\n"
     "printed, on stderr. The exit code is 0 only when every radio succeeded. Ctrl+C or\n"
     "SIGTERM ends the transfers (the end byte lets each radio leave programming mode), says\n"
     "where each stopped and exits with 130 or 143.\n",
     "选项：\n"
     "%1"
     "                     每台电台给一次 --port 或 --device：所有电台同时写入，\n"
     "                     各用各的端口。\n"
     "  --backup DIR       把备份保存在 DIR，而不是桌面程序的文件夹\n"
     "                     $XDG_DATA_HOME/rk5100/backups（~/.local/share/rk5100/backups）。\n"
     "                     每次写入前都先读取每台电台，把其原有数据保存在那里，每台电台\n"
     "                     一个文件，以日期时间、机型和序列号命名；读取失败的电台不写入。\n"
     "                     频段与文件不同的电台会被拒绝（BandError）\n"
     "  --no-backup        写入前不读取电台：没有备份，也不检查电台的频段（会给出警告）\n"
     "  --verify           写入后回读每台电台，逐字节比较所发送的数据；不同之处报告为\n"
     "                     VerifyError，并指出第一个电台地址\n"
     "  --force            电台报告的机型与文件不同时（Modforce 提问）回答“是”，并写入\n"
     "                     其他频段的电台；不加此项时这种情况下不写入任何数据\n"
     "  --new-password TEXT\n"
     "                     设置新的电台密码（最多 8 个字母和数字），与勾选了复选框的密码\n"
     "                     窗口相同；TEXT 为空则清除密码\n"
     "  --json             每台电台一行 JSON，按完成的先后顺序（参见 README）：\n"
     "                     {\"port\", \"device\", \"file\", \"ok\", \"model\", \"band\",\n"
     "                     \"backup\", \"band_checked\", \"verified\", \"new_password\",\n"
     "                     \"warnings\", \"error\"}\n"
     "\n写入过程与“写频 > 写入电台”相同：发送之前把机型代码块和写入时间写进数据。文件本身\n"
     "不会改动。写入失败时，以“error: <键名>: <文字>”的形式显示程序本会显示的消息；若已有\n"
     "数据块发送到电台，随后还有一行说明电台中的数据已不完整：请重新写入该文件。有多台\n"
     "电台时，终端上每台电台一行显示进度，之后每台电台一行结果，以其端口开头，全部按完成\n"
     "的先后顺序写到 stdout，包括失败的；加 -q 时只在 stderr 上显示失败的。只有所有电台\n"
     "都成功时退出码才为 0。Ctrl+C 或 SIGTERM 会结束传输（结束字节使每台电台退出写频\n"
     "模式），说明每台电台停在何处，并以 130 或 143 退出。\n"},
    {CliText::VerifySummary, "Read radios and compare them with a data file.", "读取电台并与数据文件比较。"},
    {CliText::VerifyDetails,
     "options:\n"
     "%1"
     "                     Give --port or --device once per radio: all are read at once.\n"
     "\nEach radio is read as Program, Read From Radio does (the radio is not changed) and\n"
     "compared with every byte a write of the file would send, the write time aside (a write\n"
     "stamps it anew). Each difference is one line on stdout, as 'rk5100-cli diff' shows it:\n"
     "the channel and field, the setting, or the byte, then the radio's value -> the file's.\n"
     "\nexit codes: 0 every radio holds what the file holds, 3 a radio differs, 1 a radio could\n"
     "not be read (the message the program would show is printed as \"error: <Key>: <text>\").\n"
     "With several radios every line starts with the radio's port, all on stdout; with -q the\n"
     "lines of radios that agree are left out and failures go to stderr.\n"
     "\n  --json             one JSON line per radio, in the order they finished:\n"
     "                     {\"port\", \"device\", \"file\", \"ok\", \"same\", \"differences\", \"error\"}\n"
     "                     (see the README)\n",
     "选项：\n"
     "%1"
     "                     每台电台给一次 --port 或 --device：所有电台同时读取。\n"
     "\n每台电台的读取过程与“写频 > 从电台读取”相同（电台不会改动），并与写入该文件时\n"
     "会发送的每个字节比较，写入时间除外（每次写入都会重新写入时间）。每个不同之处在\n"
     "stdout 上占一行，与 'rk5100-cli diff' 的显示方式相同：信道和字段、设置或字节，\n"
     "然后是电台中的值 -> 文件中的值。\n"
     "\n退出码：0 每台电台都与文件一致，3 有电台不同，1 有电台无法读取（以“error: <键名>:\n"
     "<文字>”的形式显示程序本会显示的消息）。有多台电台时每行以电台的端口开头，全部写到\n"
     "stdout；加 -q 时省略一致的电台的行，失败写到 stderr。\n"
     "\n  --json             每台电台一行 JSON，按完成的先后顺序：\n"
     "                     {\"port\", \"device\", \"file\", \"ok\", \"same\", \"differences\", \"error\"}\n"
     "                     （参见 README）\n"},
    {CliText::ExportSummary, "Write the 16 channels of a data file as a CSV channel list.",
     "把数据文件的 16 个信道写成 CSV 信道列表。"},
    {CliText::ExportDetails,
     "options:\n"
     "  -o, --output FILE  the CSV file to write; an existing file is replaced.\n"
     "                     Without -o, or with -o -, the list goes to standard output.\n"
     "\nThe list has the header line\n"
     "  Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,\n"
     "  RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
     "and one row per channel; an empty channel has only its Location. 'import' reads it back.\n"
     "The data file is never changed; \"-\" for FILE.dat reads it from standard input.\n",
     "选项：\n"
     "  -o, --output FILE  要写入的 CSV 文件；已有的文件会被替换。\n"
     "                     不加 -o 或用 -o - 时，列表写到标准输出。\n"
     "\n列表的标题行为\n"
     "  Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,\n"
     "  RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
     "之后每个信道一行；空信道只有 Location 一列。'import' 可以把它读回。\n"
     "数据文件绝不会被改动；FILE.dat 为“-”时从标准输入读取。\n"},
    {CliText::ImportSummary,
     "Store a CSV channel list into the channels of a data file, as typing it into the grid would.",
     "把 CSV 信道列表存入数据文件的信道，如同在表格中逐项输入。"},
    {CliText::ImportDetails,
     "options:\n"
     "  -o, --output FILE  save the result there; FILE.dat itself stays as it is.\n"
     "                     Without -o the result is saved to FILE.dat. -o - writes it to\n"
     "                     standard output.\n"
     "  --replace          channels that no row names become empty (otherwise they stay).\n"
     "  --renumber[=N]     place the rows in file order from channel N (default 1) instead of\n"
     "                     by their Location: for lists numbered from 0 or made for other\n"
     "                     radios. The k-th row goes to channel N + k even when it is skipped.\n"
     "  --json             one JSON object instead of the result line and table: {\"file\",\n"
     "                     \"saved\", \"changed_channels\", \"skipped\": [{\"line\", \"text\"}],\n"
     "                     \"warnings\": [{\"line\", \"text\"}]}\n"
     "\nColumns are found by their header names (any order; Location and Frequency are needed,\n"
     "the others take their defaults when missing). A row with an empty Frequency empties its\n"
     "channel. A row whose channel is outside 1..16, whose Mode is not FM or NFM, whose values\n"
     "cannot be read or whose frequency lies outside the model's limits is skipped. Compander,\n"
     "scrambler and busy lock keep the values of the channel already there. Each skipped row\n"
     "and each correction is printed as \"warning: line N: <text>\". A file that is no channel\n"
     "list, or one whose every row is skipped, is an error: then no file is changed.\n"
     "\"-\" for FILE.dat or IN.csv reads it from standard input; the output is never IN.csv.\n",
     "选项：\n"
     "  -o, --output FILE  把结果保存到该文件；FILE.dat 本身保持不变。\n"
     "                     不加 -o 时结果保存到 FILE.dat。-o - 写到标准输出。\n"
     "  --replace          没有任何行指定的信道变为空信道（否则保持不变）。\n"
     "  --renumber[=N]     按文件中的顺序从信道 N（默认 1）起放置各行，而不按其 Location：\n"
     "                     适用于从 0 起编号或为其他电台制作的列表。第 k 行即使被跳过，\n"
     "                     也占用信道 N + k。\n"
     "  --json             输出一个 JSON 对象，代替结果行和表格：{\"file\",\n"
     "                     \"saved\", \"changed_channels\", \"skipped\": [{\"line\", \"text\"}],\n"
     "                     \"warnings\": [{\"line\", \"text\"}]}\n"
     "\n各列按标题名查找（顺序不限；必须有 Location 和 Frequency，缺少的其他列取默认值）。\n"
     "Frequency 为空的行会清空其信道。信道不在 1..16 之内、Mode 不是 FM 或 NFM、值无法\n"
     "读懂或频率超出本机型范围的行会被跳过。压扩、加密和繁忙锁定保持原信道的值。每个被\n"
     "跳过的行和每处更正都显示为“warning: line N: <文字>”。不是信道列表的文件，或所有行\n"
     "都被跳过的文件，都是错误：此时不改动任何文件。\n"
     "FILE.dat 或 IN.csv 为“-”时从标准输入读取；输出绝不会是 IN.csv。\n"},
};

}  // namespace

// Finds the entry for text and picks the English or Chinese column by the run's language at this
// moment. It then lets FillNote put the values into the numbered places. For example,
// Say(CliText::RadiosFailed, {"2", "5"}) gives %1 the "2" and %2 the "5" in either language, even
// though the Chinese text names %2 first. Phrases without places, such as Saved, ignore any values
// passed.
std::string Say(CliText text, std::initializer_list<std::string_view> values)
{
    // The search restarts on every call and nothing is cached, so a change of language between two
    // calls takes effect at once.
    for (const Phrase& p : Phrases)
        if (p.id == text)
            return FillNote(RunLanguage() == CliLanguage::Chinese ? p.chinese : p.english, values);
    // An id with no entry gives an empty string rather than an error, so such a text prints as
    // nothing and only the surrounding format remains.
    return {};
}

}  // namespace rk::cli
