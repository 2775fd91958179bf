#pragma once
// The tags of the program's commands: what menu items, tool buttons, tree nodes and the keys of
// a window carry to name a command. The main window's command table (gui/app/commands.h) says
// what each one does; a window below it names a command by its tag alone.

namespace rk {

// The numbers are the ones the menu items, buttons and nodes have always carried.
enum CommandTag : int {
    CmdTreeRoot = -1,  // the tree's root node: runs nothing
    CmdExit = 0,       // File, Exit carries no tag: it closes the window by its own handler
    CmdNew = 1,
    CmdOpen = 2,
    CmdSave = 3,
    CmdSaveAs = 4,
    CmdChannelInfo = 5,
    CmdPrint = 7,
    CmdPrintPreview = 8,
    CmdModel = 9,
    CmdChannelEdit = 10,
    CmdRadioInfo = 11,
    CmdPassWord = 12,
    CmdTestFrequency = 18,
    CmdEmbeddedMessage = 19,
    CmdReadRadio = 20,
    CmdWriteRadio = 21,
    CmdTestOnline = 22,
    CmdPort = 24,
    CmdLanguage = 25,
    CmdTreeView = 26,
    CmdToolbar = 27,
    CmdStatusBar = 28,
    CmdCascade = 29,
    CmdTileHorizontal = 30,
    CmdTileVertical = 31,
    CmdArrangeIcons = 32,
    CmdCloseAll = 33,
    CmdHelp = 34,
    CmdAbout = 35,
    CmdBatchEdit = 36,
    CmdFunctionSetting = 37,
    // The channel list tools and the history of edits.
    CmdUndo = 40,
    CmdRedo = 41,
    CmdCut = 42,
    CmdCopy = 43,
    CmdPaste = 44,
    CmdDelete = 45,
    CmdInsertChannel = 46,
    CmdMoveUp = 47,
    CmdMoveDown = 48,
    CmdSortByRx = 49,
    CmdImportChannels = 50,
    CmdExportChannels = 51,
    // Comparing images and the backups kept before writes.
    CmdCompareWith = 52,
    CmdOpenBackups = 53,
};

}  // namespace rk
