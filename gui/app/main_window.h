#pragma once
// MainWindow: the MDI frame of the program (menu, toolbar, tree, status bar) and the one place
// where a command tag becomes an action (DispatchCommand).
//
// The windows change the image through the image document (gui/base/image_document.h) and
// follow its signals; so does the frame: the tree selects the current channel and the title
// marks unsaved changes. A whole new image (New, Open, a read) closes the editor windows and
// opens a fresh channel grid (ShowNewImage).
//
// Every command is a row of the command table (commands.h): the menus are built from it, the
// tool buttons and tree nodes carry its tags, and DispatchCommand acts by the row's kind; the
// windows of other folders are made by the row's factory. A window that opens another MDI
// child itself hands it to AddChild().
//
// The class is written in several files: main_window.cpp (frame, dispatch, refresh operations),
// main_window_files.cpp (file commands), main_window_setup.cpp (model, port, language) and
// main_window_mdi.cpp (MDI children and the Window menu).

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/image/data_file.h"
#include "core/state/window_layout.h"
#include "gui/app/commands.h"
#include "gui/base/command_route.h"
#include "gui/base/image_document.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QComboBox;
class QAction;

namespace rk {
class ChannelGridWindow;
}

namespace rk {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the command of a tag by its row of the command table; a tag without a row, or of a
    // kind that is never dispatched, does nothing. Virtual so tests can watch it.
    virtual void DispatchCommand(int tag);

    // Shows the window where and as it was left at the last exit ([Layout] of the settings file),
    // on the screen even when the screen is now smaller; maximised at first start.
    void ShowAsLaidOut();

    void UpdateStatus();
    void CloseEditors();
    // The channel grid, opened (and focused) first when needed; null only if it cannot be made.
    ChannelGridWindow* ShowChannelGrid();
    // The channel grid while it is open, or null.
    ChannelGridWindow* ChannelGrid() const;
    // The Edit menu's Undo and Redo items name the steps they would take back or do again, and
    // are off when there is none.
    void UpdateEditMenu();

    // The MDI-child rule for a command of that kind: focus the existing window or create it;
    // show it, restored when minimised. Null for a tag of another kind.
    QWidget* ShowMdiChild(int tag);
    // The existing MDI child of a tag, or null.
    QWidget* MdiChild(int tag) const;
    // The route by which a window it makes reaches the commands.
    CommandRoute Route();
    // Puts a widget into the MDI area as a child window that frees itself when closed.
    QMdiSubWindow* AddChild(QWidget* child);

    // File commands. Each returns false when it was cancelled or failed.
    bool NewImage();
    // New without the question: the image of the current model and band, no file.
    void StartNewImage();
    bool OpenFile();
    // Opens a file of the File menu's list of files used last, by the route of Open; a file
    // that is gone is said so and leaves the list.
    bool OpenRecentFile(const QString& path);
    bool SaveFile();
    bool SaveAs();
    // The SaveProgram question with unsaved changes (Yes, No, Cancel); false when the caller
    // must stop: Cancel, or Yes and the save was cancelled or failed.
    bool AskSaveProgram();
    // Stores the value still being typed in every editor window through the reading rules;
    // false when they refused one (its refusal has been shown). Run before every command that
    // reads the image and before the program ends.
    bool CommitPendingEdits();

    void AfterRadioRead();
    void ChangeModel();
    void ChangeLanguage();  // the steps after the language dialog reported a change
    // The port dialog; with `detect` it looks for the radio on every port at once.
    void ChangePort(bool detect = false);
    void LanguageSetup();  // the Language File Setup command
    void SetTreeTexts();

    // Edit commands: one step back or forward in the history of edits (gui/base/edit_history.h).
    void Undo();
    void Redo();

    // Window and Help commands.
    void TileSubWindows(bool horizontal);
    void ArrangeIcons();
    void CloseAllWindows();
    // The help at `section` (an anchor of the help files); empty: at its contents.
    void OpenHelpTopics(const QString& section = {});
    // The help section of the window the user works in (what F1 opens).
    QString HelpSectionHere() const;
    // File, Compare With...: the differences between the image and a data file, in a list.
    void CompareWithFile();
    // What File, Open says when `path` cannot be read (ModError with its note, or the system's
    // reason).
    void TellOpenFailure(const QString& path, const FileResult& result);

    // The data files used last, newest first, as the File menu lists them.
    const std::vector<std::string>& RecentFiles() const { return recent_; }

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }

    // Whether the channel grid is the MDI window the user works in (the current one, also while
    // a menu of the main window is open).
    bool ChannelGridActive() const;
    // Enables the menu items of the commands that say when they apply (their rows' `applies`).
    // Each menu calls it before it opens; the channel grid before its context menu.
    void UpdateCommandStates();

    // Read access for tests and screenshots.
    QString StatusText(int panel) const;
    QTreeWidget* Tree() const { return tree_; }
    QMdiArea* MdiArea() const { return mdi_; }
    QToolBar* ToolBar() const { return tbar_; }
    QWidget* TreePanel() const { return pTree_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The product title, the data file's name and "[*]", where the unsaved-changes mark goes.
    QString Title() const;
    void BuildMenu();
    void BuildToolBar();
    void BuildTree();
    void BuildStatusBar();
    void BuildHiddenControls();
    void FollowDocument();
    // The tree follows the current channel: its node under the channel list is selected.
    void ShowCurrentChannelInTree(int channel);
    // After New, Open or a read: the editor windows close, the document starts its fresh
    // history, and a fresh channel grid opens.
    void ShowNewImage(ImageOrigin origin);
    void LoadShownValues();
    void ButtonClick();
    void TreeDoubleClick(QTreeWidgetItem* item);
    void TimerTick();
    void SettlePort();
    void RunModalWindow(const CommandRow& command);
    void FitTreePanel();
    void FollowActiveWindow(QMdiSubWindow* sub);
    void RestoreLayout();
    WindowLayout CurrentLayout() const;
    void ShowPanel(CommandTag tag, bool shown);
    void SetTreeWidth(int width);
    void LeaveGridEditing();
    void TranslateFrame();
    QAction* EditAction(CommandTag tag) const;
    void RecordPendingEdit();
    void KeepMenuKeys(QMdiSubWindow* sub) const;
    bool ReadFileIntoImage(const QString& path);
    // Writes the image to `path`, which becomes the file of the image when it was written.
    bool WriteImageTo(const QString& path);
    void Remember(const QString& path);
    void UpdateRecentMenu();

    QString fileName_;
    bool shown_ = false;
    std::map<int, QPointer<QWidget>> children_;
    std::vector<std::string> recent_;
    std::vector<QAction*> recentActions_;
    QAction* recentSeparator_ = nullptr;
    // The Undo and Redo items' captions without a step, as the language gives them.
    QString undoCaption_, redoCaption_;

    QSplitter* splitter_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QToolBar* tbar_ = nullptr;
    QWidget* pTree_ = nullptr;
    int treeWidth_ = 0;  // the tree's width when last shown
    QTreeWidget* tree_ = nullptr;
    QLabel* panels_[7] = {};
    QTimer* timer_ = nullptr;
    QComboBox* cbCom_ = nullptr;
    QLabel* stModel_ = nullptr;
    QLabel* stFreq_ = nullptr;
};

}  // namespace rk
