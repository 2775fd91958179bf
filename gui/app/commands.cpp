// The table of the main window's commands and the menus that offer them.
#include "gui/app/commands.h"

#include <QDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <iterator>
#include <string_view>

#include "gui/app/about_dialog.h"
#include "gui/app/main_window.h"
#include "gui/app/open_backups.h"
#include "gui/app/radio_dialogs.h"
#include "gui/base/application.h"
#include "gui/channels/channel_editor_window.h"
#include "gui/channels/channel_grid_window.h"
#include "gui/print/print_report.h"
#include "gui/settings/embedded_message_window.h"
#include "gui/settings/function_settings_window.h"
#include "gui/settings/password_window.h"
#include "gui/settings/radio_info_window.h"
#include "gui/settings/test_frequency_window.h"

namespace rk {

namespace {

using enum MenuId;
using enum Separator;

constexpr bool Visible = true;
constexpr bool Invisible = false;

// A handler of each kind, so that a row names its kind and its handler together.
constexpr CommandHandler FileCommand(void (*run)(MainWindow&))
{
    return {.kind = CommandKind::File, .run = run};
}
constexpr CommandHandler Routine(void (*run)(MainWindow&))
{
    return {.kind = CommandKind::Action, .run = run};
}
template <typename W> constexpr CommandHandler MdiWindow()
{
    return {.kind = CommandKind::MdiChild, .makeChild = []() -> QWidget* { return new W; }};
}
template <typename D> constexpr CommandHandler ModalWindow()
{
    return {.kind = CommandKind::ModalDialog,
            .makeDialog = [](QWidget* parent) -> QDialog* { return new D(parent); }};
}
constexpr CommandHandler PanelSwitch(QWidget* (*panel)(MainWindow&))
{
    return {.kind = CommandKind::Panel, .panel = panel};
}
// A tool of the channel list that acts on the grid's rows: it applies while the channel grid is
// the window the user works in, and only where the grid says it does (Move Up not for a
// selection that starts at channel 1 ...).
template <CommandTag T> constexpr CommandHandler RowTool()
{
    return {
        .kind = CommandKind::Action,
        .run =
            [](MainWindow& f) {
                if (ChannelGridWindow* grid = f.ChannelGrid())
                    grid->RunRowTool(T);
            },
        .applies =
            [](const MainWindow& f) { return f.ChannelGridActive() && f.ChannelGrid()->RowToolApplies(T); }};
}
// A command that works on the image as the user sees it, the value being typed included.
constexpr CommandHandler ReadsImage(CommandHandler handler)
{
    handler.readsImage = true;
    return handler;
}
constexpr CommandHandler CloseWindow{.kind = CommandKind::Exit};
constexpr CommandHandler Nothing{.kind = CommandKind::Idle};

constexpr MenuRow Menus[] = {
    {File, "nFile", "&File", Visible},          {Edit, "nEdit", "&Edit", Visible},
    {Program, "nProgram", "&Program", Visible}, {Setup, "nSetup", "&Setup", Visible},
    {View, "nView", "&View", Visible},          {Window, "nWindow", "&Window", Invisible},
    {Help, "nHelp", "&Help", Visible},
};

constexpr CommandRow Commands[] = {
    {CmdNew, "N1", "&New", "Ctrl+N", File, Visible, NoSeparator,
     ReadsImage(FileCommand([](MainWindow& f) { f.NewImage(); }))},
    {CmdOpen, "O1", "&Open", "Ctrl+O", File, Visible, NoSeparator,
     ReadsImage(FileCommand([](MainWindow& f) { f.OpenFile(); }))},
    {CmdSave, "S2", "&Save", "Ctrl+S", File, Visible, NoSeparator,
     ReadsImage(FileCommand([](MainWindow& f) { f.SaveFile(); }))},
    {CmdSaveAs, "A1", "Save &As", "Ctrl+A", File, Visible, NoSeparator,
     ReadsImage(FileCommand([](MainWindow& f) { f.SaveAs(); }))},
    // Import and export work on the whole list in the channel grid, which shows what was imported.
    {CmdImportChannels, "nImportChannels", "&Import Channels...", "", File, Visible, SeparatorBefore,
     Routine([](MainWindow& f) {
         if (ChannelGridWindow* grid = f.ShowChannelGrid())
             grid->ImportChannels();
     })},
    {CmdExportChannels, "nExportChannels", "&Export Channels...", "", File, Visible, NoSeparator,
     ReadsImage(Routine([](MainWindow& f) {
         if (ChannelGridWindow* grid = f.ShowChannelGrid())
             grid->ExportChannels(f.FileName());
     }))},
    {CmdCompareWith, "nCompareWith", "Co&mpare With...", "", File, Visible, NoSeparator,
     ReadsImage(FileCommand([](MainWindow& f) { f.CompareWithFile(); }))},
    {CmdPrint, "P2", "&Print", "Ctrl+P", File, Visible, SeparatorBefore,
     ReadsImage(Routine([](MainWindow& f) { PrintReport(f, f.FileName(), false); }))},
    {CmdPrintPreview, "V2", "Print Pre&view", "Ctrl+V", File, Visible, NoSeparator,
     ReadsImage(Routine([](MainWindow& f) { PrintReport(f, f.FileName(), true); }))},
    // The files used last stand between this separator and Exit (BuildMenu adds them).
    {CmdExit, "nExit", "&Exit", "Ctrl+X", File, Visible, SeparatorBefore, CloseWindow},

    {CmdUndo, "nUndo", "&Undo", "Ctrl+Z", Edit, Visible, NoSeparator,
     Routine([](MainWindow& f) { f.Undo(); })},
    {CmdRedo, "nRedo", "&Redo", "Ctrl+Shift+Z; Ctrl+Y", Edit, Visible, NoSeparator,
     Routine([](MainWindow& f) { f.Redo(); })},
    // No shortcuts of their own: Ctrl+X and Ctrl+V belong to Exit and Print Preview; the grid
    // takes the clipboard keys while it has the keyboard.
    {CmdCut, "nCut", "Cu&t", "", Edit, Visible, SeparatorBefore, RowTool<CmdCut>()},
    {CmdCopy, "nCopy", "&Copy", "", Edit, Visible, NoSeparator, RowTool<CmdCopy>()},
    {CmdPaste, "nPaste", "&Paste", "", Edit, Visible, NoSeparator, RowTool<CmdPaste>()},
    {CmdDelete, "nDelete", "&Delete", "", Edit, Visible, NoSeparator, RowTool<CmdDelete>()},
    {CmdInsertChannel, "nInsertChannel", "&Insert Empty Channel", "", Edit, Visible, SeparatorBefore,
     RowTool<CmdInsertChannel>()},
    {CmdMoveUp, "nMoveUp", "Move &Up", "", Edit, Visible, NoSeparator, RowTool<CmdMoveUp>()},
    {CmdMoveDown, "nMoveDown", "Move &Down", "", Edit, Visible, NoSeparator, RowTool<CmdMoveDown>()},
    {CmdSortByRx, "nSortByRx", "S&ort by RX Frequency", "", Edit, Visible, NoSeparator,
     RowTool<CmdSortByRx>()},
    {CmdChannelInfo, "CI0", "C&hannel Information", "", Edit, Visible, SeparatorBefore,
     MdiWindow<ChannelGridWindow>()},
    {CmdChannelEdit, "E1", "&Channel Edit", "", Edit, Visible, NoSeparator, MdiWindow<ChannelEditorWindow>()},
    {CmdBatchEdit, "E2", "&Batch Channel Edit", "", Edit, Invisible, NoSeparator, Nothing},
    {CmdRadioInfo, "RI0", "Radio &Information", "", Edit, Visible, SeparatorBefore,
     MdiWindow<RadioInfoWindow>()},
    {CmdFunctionSetting, "E12", "Function &Setting", "", Edit, Visible, NoSeparator,
     MdiWindow<FunctionSettingsWindow>()},
    {CmdPassWord, "P0", "&Pass Word", "", Edit, Invisible, HiddenSeparatorBefore,
     MdiWindow<PasswordWindow>()},
    {CmdTestFrequency, "E10", "&Test Frequency", "", Edit, Invisible, NoSeparator,
     ModalWindow<TestFrequencyWindow>()},
    {CmdEmbeddedMessage, "E11", "Embedded &Message", "", Edit, Invisible, NoSeparator,
     ModalWindow<EmbeddedMessageWindow>()},

    {CmdReadRadio, "R1", "&Read From Radio", "Ctrl+R", Program, Visible, NoSeparator,
     ReadsImage(Routine([](MainWindow& f) {
         // A read replaces the image: unsaved edits are offered for saving first, as New and
         // Open do; a save given up in its dialog, or Cancel, gives up the read.
         if (f.AskSaveProgram() && RunReadRadio(&f))
             f.AfterRadioRead();
     }))},
    {CmdWriteRadio, "W2", "&Write To Radio", "Ctrl+W", Program, Visible, NoSeparator,
     ReadsImage(Routine([](MainWindow& f) { RunWriteRadio(&f); }))},
    {CmdOpenBackups, "nOpenBackups", "Open &Backups Folder", "", Program, Visible, SeparatorBefore,
     Routine([](MainWindow& f) { OpenBackupsFolder(&f); })},
    {CmdTestOnline, "T1", "&Test Online", "", Program, Invisible, SeparatorBefore, Nothing},

    {CmdModel, "N4", "&Model Information", "", Setup, Visible, NoSeparator,
     ReadsImage(Routine([](MainWindow& f) { f.ChangeModel(); }))},
    {CmdPort, "C2", "&Communication Port", "", Setup, Visible, SeparatorBefore,
     Routine([](MainWindow& f) { f.ChangePort(); })},
    {CmdLanguage, "nLanguage", "Language File Setup", "", Setup, Visible, NoSeparator,
     Routine([](MainWindow& f) { f.LanguageSetup(); })},

    {CmdTreeView, "T4", "Tree &View", "", View, Visible, NoSeparator,
     PanelSwitch([](MainWindow& f) { return f.TreePanel(); })},
    {CmdToolbar, "nCool", "&Toolbar", "", View, Visible, SeparatorBefore,
     PanelSwitch([](MainWindow& f) -> QWidget* { return f.ToolBar(); })},
    {CmdStatusBar, "nBar", "&Status bar", "", View, Visible, NoSeparator,
     PanelSwitch([](MainWindow& f) -> QWidget* { return f.statusBar(); })},

    {CmdCascade, "nC", "&Cascade", "", Window, Invisible, NoSeparator,
     Routine([](MainWindow& f) { f.MdiArea()->cascadeSubWindows(); })},
    {CmdTileHorizontal, "nH", "Tile Windows &Horizontally", "", Window, Invisible, NoSeparator,
     Routine([](MainWindow& f) { f.TileSubWindows(true); })},
    {CmdTileVertical, "nV", "Tile Windows &Vertically", "", Window, Invisible, NoSeparator,
     Routine([](MainWindow& f) { f.TileSubWindows(false); })},
    {CmdArrangeIcons, "npl", "&Arrange Icons", "", Window, Invisible, NoSeparator,
     Routine([](MainWindow& f) { f.ArrangeIcons(); })},
    {CmdCloseAll, "nCloseAll", "Close All &Windows", "", Window, Invisible, HiddenSeparatorBefore,
     Routine([](MainWindow& f) { f.CloseAllWindows(); })},

    {CmdHelp, "nHelpTopics", "&Help Topics", "", Help, Visible, NoSeparator,
     Routine([](MainWindow& f) { f.OpenHelpTopics(); })},
    {CmdAbout, "nAbout", "About...", "", Help, Visible, SeparatorBefore,
     Routine([](MainWindow& f) { ShowAbout(&f); })},
};

// A row is complete when it has what its kind needs; tags and names are unique. Checked while
// compiling, so a command without its handler never gets built.
constexpr bool Complete(const CommandHandler& h)
{
    switch (h.kind) {
    case CommandKind::File:
    case CommandKind::Action: return h.run != nullptr;
    case CommandKind::MdiChild: return h.makeChild != nullptr;
    case CommandKind::ModalDialog: return h.makeDialog != nullptr;
    case CommandKind::Panel: return h.panel != nullptr;
    case CommandKind::Exit:
    case CommandKind::Idle: return true;
    }
    return false;
}

constexpr bool TableIsSound()
{
    for (auto a = std::begin(Commands); a != std::end(Commands); ++a) {
        if (!Complete(a->handler) || !a->name || !a->caption || !a->shortcut)
            return false;
        for (auto b = std::next(a); b != std::end(Commands); ++b)
            if (a->tag == b->tag || std::string_view(a->name) == b->name)
                return false;
    }
    for (std::size_t i = 0; i < std::size(Menus); ++i)
        if (static_cast<std::size_t>(Menus[i].id) != i)
            return false;
    return true;
}
static_assert(TableIsSound(), "every command has one row with a unique tag and name and its handler");

}  // namespace

std::span<const MenuRow> MenuRows()
{
    return Menus;
}

std::span<const CommandRow> CommandRows()
{
    return Commands;
}

QList<QKeySequence> CommandKeys(const CommandRow& command)
{
    return QKeySequence::listFromString(QString::fromLatin1(command.shortcut));
}

const CommandRow* FindCommandRow(int tag)
{
    for (const CommandRow& c : Commands)
        if (c.tag == tag)
            return &c;
    return nullptr;
}

}  // namespace rk
