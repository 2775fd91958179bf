#pragma once
// MainWindow: the MDI frame of the program (menu, toolbar, tree, status bar) and the one place
// where a command tag becomes an action (DispatchCommand).
//
// Other windows reach it through the global pointer fMainFrm (gui/base/application.h) and call
// its refresh operations after they changed the image:
//   UpdateStatus()          status bar and caption (model, band, port, file name)
//   RefreshViews(0)         the channel grid reloads the row of CurrentChannel
//   RefreshViews(1)         editors closed and rebuilt (after New, Open, a read)
//   RefreshViews(2)         the channel editor reloads its channel
//   RefreshViews(3)         every open window shows the image again (after an undo or a redo)
//   SelectChannelNode(code) the tree selects CurrentChannel; code 2 also reloads the editor
//   CloseEditors(), ShowChannelGrid()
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
#include "gui/app/commands.h"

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

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the command of a tag by its row of the command table; a tag without a row, or of a
    // kind that is never dispatched, does nothing. Virtual so tests can watch it.
    virtual void DispatchCommand(int tag);

    void UpdateStatus();
    void RefreshViews(int code);
    void SelectChannelNode(int code);
    void CloseEditors();
    void ShowChannelGrid();
    // The Edit menu's Undo and Redo items name the steps they would take back or do again, and
    // are off when there is none.
    void UpdateEditMenu();

    // The MDI-child rule for a command of that kind: focus the existing window or create it;
    // show it, restored when minimised. Null for a tag of another kind.
    QWidget* ShowMdiChild(int tag);
    // The existing MDI child of a tag, or null.
    QWidget* MdiChild(int tag) const;
    // Puts a widget into the MDI area as a child window that frees itself when closed.
    QMdiSubWindow* AddChild(QWidget* child);

    // File commands. Each returns false when it was cancelled or failed.
    bool NewImage();
    bool OpenFile();
    // Opens a file of the File menu's list of files used last, by the route of Open; a file
    // that is gone is said so and leaves the list.
    bool OpenRecentFile(const QString& path);
    bool SaveFile();
    bool SaveAs();
    // The SaveProgram question with unsaved changes; false when the caller must stop (the user
    // chose Yes and the save was cancelled or failed).
    bool AskSaveProgram();

    void AfterRadioRead();
    void ChangeModel();
    void ChangeLanguage();  // the steps after the language dialog reported a change
    void ChangePort();
    void LanguageSetup();  // the Language File Setup command
    void SetTreeTexts();

    // Edit commands: one step back or forward in the history of edits (gui/base/edit_history.h).
    void Undo();
    void Redo();

    // Window and Help commands.
    void TileSubWindows(bool horizontal);
    void ArrangeIcons();
    void CloseAllWindows();
    void OpenHelpTopics();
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildTree();
    void BuildStatusBar();
    void BuildHiddenControls();
    void LoadShownValues();
    void ButtonClick();
    void TreeDoubleClick(QTreeWidgetItem* item);
    void TimerTick();
    void SettlePort();
    void RunModalWindow(const CommandRow& command);
    void FitTreePanel();
    void FollowActiveWindow(QMdiSubWindow* sub);
    void LeaveGridEditing();
    void TranslateFrame();
    QAction* EditAction(CommandTag tag) const;
    void RecordPendingEdit();
    void StepThroughHistory(std::optional<QString> (*step)());
    void KeepMenuKeys(QMdiSubWindow* sub) const;
    bool ReadFileIntoImage(const QString& path);
    void Remember(const QString& path);
    void UpdateRecentMenu();
    QString HiddenText(const char* name) const;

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
    QTreeWidget* tree_ = nullptr;
    QLabel* panels_[7] = {};
    QTimer* timer_ = nullptr;
    QComboBox* cbCom_ = nullptr;
    QLabel* stModel_ = nullptr;
    QLabel* stFreq_ = nullptr;
};

}  // namespace rk
