// The main window as a user meets it: menus, toolbar, tree, close query, file commands.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "core/image/image.h"
#include "gui/app/main_window.h"
#include "gui/base/form_translation.h"
#include "gui_test_support.h"
#include "main_window_fixture.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

using MainFrmCommands = MainFrmFixture<RecordingMainFrm>;
using MainFrmTest = MainFrmFixture<MainWindow>;

// One row of the menu table: the action's object name, its text with the & mnemonic, its shortcut
// in portable text form (empty for none), the tag it should dispatch and whether it is visible.
struct MenuItemCase {
    const char* name;
    const char* caption;
    const char* shortcut;
    int tag;
    bool shown;
};

// The menu as the user sees it. Tags 26..28 (View) have handlers of their own, Exit none.
const MenuItemCase MenuItems[] = {
    {"N1", "&New", "Ctrl+N", 1, true},
    {"O1", "&Open", "Ctrl+O", 2, true},
    {"S2", "&Save", "Ctrl+S", 3, true},
    {"A1", "Save &As", "Ctrl+A", 4, true},
    {"P2", "&Print", "Ctrl+P", 7, true},
    {"V2", "Print Pre&view", "Ctrl+V", 8, true},
    {"nExit", "&Exit", "Ctrl+X", 0, true},
    {"CI0", "C&hannel Information", "", 5, true},
    {"E1", "&Channel Edit", "", 10, true},
    {"E2", "&Batch Channel Edit", "", 36, false},
    {"RI0", "Radio &Information", "", 11, true},
    {"E12", "Function &Setting", "", 37, true},
    {"P0", "&Pass Word", "", 12, false},
    {"E10", "&Test Frequency", "", 18, false},
    {"E11", "Embedded &Message", "", 19, false},
    {"R1", "&Read From Radio", "Ctrl+R", 20, true},
    {"W2", "&Write To Radio", "Ctrl+W", 21, true},
    {"T1", "&Test Online", "", 22, false},
    {"N4", "&Model Information", "", 9, true},
    {"C2", "&Communication Port", "", 24, true},
    {"nLanguage", "Language File Setup", "", 25, true},
    {"T4", "Tree &View", "", 26, true},
    {"nCool", "&Toolbar", "", 27, true},
    {"nBar", "&Status bar", "", 28, true},
    {"nC", "&Cascade", "", 29, false},
    {"nH", "Tile Windows &Horizontally", "", 30, false},
    {"nV", "Tile Windows &Vertically", "", 31, false},
    {"npl", "&Arrange Icons", "", 32, false},
    {"nCloseAll", "Close All &Windows", "", 33, false},
    {"nHelpTopics", "&Help Topics", "", 34, true},
    {"nAbout", "About...", "", 35, true},
};

TEST_F(MainFrmCommands, EveryMenuItemHasItsCaptionShortcutVisibilityAndCommand)
{
    // The table is walked in order and SCOPED_TRACE labels each failure with the object name, so a
    // broken item can be told apart from the rest.
    for (const MenuItemCase& c : MenuItems) {
        SCOPED_TRACE(c.name);
        // The action is looked up by object name anywhere under the window. A failed ASSERT here
        // returns from the whole test, so the items after it are not checked.
        auto* action = frm->findChild<QAction*>(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text().toStdString(), c.caption);
        // An empty shortcut string builds an empty QKeySequence, so items with no key are also
        // checked to have none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_EQ(action->isVisible(), c.shown);
        // Hidden actions are not triggered. Exit and the three View toggles are skipped because
        // triggering them would close the window or toggle a panel rather than record a tag.
        if (!c.shown || c.tag == 0 || (c.tag >= 26 && c.tag <= 28))
            continue;
        // Clearing first makes the expected vector exactly one tag, so a command dispatched twice
        // or not at all shows as a mismatch.
        frm->tags.clear();
        action->trigger();
        EXPECT_EQ(frm->tags, std::vector<int>{c.tag});
    }
}

TEST_F(MainFrmCommands, MenusInOrderWithTheWindowMenuHidden)
{
    // Only visible menus are collected, so a hidden menu such as Window drops out of the list
    // while the order of the rest is kept.
    QStringList titles;
    for (QAction* a : frm->menuBar()->actions())
        if (a->isVisible())
            titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Program", "&Setup", "&View", "&Help"}));
}

TEST_F(MainFrmCommands, ToolButtonsShowHintsAndRunTheirCommand)
{
    // Each case gives a tool button's object name, its tooltip text, the tag a click should
    // dispatch and whether it is visible.
    const struct {
        const char* name;
        const char* hint;
        int tag;
        bool shown;
    } cases[] = {
        {"tbNew", "New", 1, true},      {"tbOpen", "Open", 2, true},
        {"tbSave", "Save", 3, true},    {"ToolButton3", "Channel Edit", 10, false},
        {"tbPrint", "Print", 7, true},  {"tbRead", "Read", 20, true},
        {"tbWrite", "Write", 21, true}, {"tbHelp", "Help", 34, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = frm->findChild<QToolButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), c.hint);
        EXPECT_EQ(button->isVisible(), c.shown);
        // The icon is checked for hidden buttons as well, since this runs before the visibility
        // skip.
        EXPECT_FALSE(button->icon().isNull());
        // A hidden button cannot take a real mouse click, so only visible ones are clicked.
        if (!c.shown)
            continue;
        frm->tags.clear();
        // user::Click sends a mouse click, so the command must arrive through the button's own
        // signal path, not through a direct trigger.
        user::Click(button);
        EXPECT_EQ(frm->tags, std::vector<int>{c.tag});
    }
}

// Double-clicks a tree item as a user would, so the tree's own selection and double-click handling
// run.
void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // Scrolling first brings the item's row into the viewport, so that the point computed next
    // lands on it; this matters for the 16 channel leaves.
    tree->scrollToItem(item);
    // visualItemRect is in viewport coordinates, which is why the event goes to the viewport and
    // not to the tree itself.
    user::DoubleClick(tree->viewport(), tree->visualItemRect(item).center());
}

TEST_F(MainFrmCommands, TreeNodesCarryTheirTextsAndCommands)
{
    QTreeWidget* tree = frm->Tree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // At start the tree has one root, already selected, named after the model.
    EXPECT_EQ(root->text(0), "RK-5100");
    EXPECT_TRUE(root->isSelected());
    ASSERT_EQ(root->childCount(), 3);
    const struct {
        QTreeWidgetItem* node;
        const char* text;
        int tag;
    } branches[] = {{root->child(0), "Radio Information", 11},
                    {root->child(1), "Channel Information", 5},
                    {root->child(2), "Function", 37}};
    for (const auto& b : branches) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(b.node->text(0).toStdString(), b.text);
        frm->tags.clear();
        DoubleClick(tree, b.node);
        EXPECT_EQ(frm->tags, std::vector<int>{b.tag});
    }
    QTreeWidgetItem* channels = root->child(1);
    // The channel branch holds 16 leaves, one per channel, numbered from 1.
    ASSERT_EQ(channels->childCount(), 16);
    for (int i = 1; i <= 16; ++i) {
        // For example, child 0 must read "No. -  1" and child 15 "No. -  16".
        EXPECT_EQ(channels->child(i - 1)->text(0), QStringLiteral("No. -  %1").arg(i));  // two blanks
        frm->tags.clear();
        DoubleClick(tree, channels->child(i - 1));
        EXPECT_EQ(frm->tags, std::vector<int>{10});
        // Double-clicking leaf i sets the current channel to i (1-based) and dispatches the
        // Channel Edit tag 10.
        EXPECT_EQ(App().Window.CurrentChannel, i);
    }
}

TEST_F(MainFrmCommands, DoubleClickActsOnlyOnTheSelectedNodeAndTheRootDoesNothing)
{
    QTreeWidget* tree = frm->Tree();
    // leaf7 is channel 7: branch 1 is Channel Information and child 6 is its seventh leaf.
    QTreeWidgetItem* leaf7 = tree->topLevelItem(0)->child(1)->child(6);
    tree->setCurrentItem(tree->topLevelItem(0));
    // Emitting the signal directly skips the mouse press that would select leaf7, so the handler
    // is given a node that is not the current one and must ignore it.
    emit tree->itemDoubleClicked(leaf7, 0);  // a node that is not the selected one
    EXPECT_TRUE(frm->tags.empty());
    // The current channel keeps its start value of 1 because the ignored double-click never set
    // it.
    EXPECT_EQ(App().Window.CurrentChannel, 1);

    // A real double-click on the root selects it first, so the handler acts, and it dispatches the
    // root's tag.
    DoubleClick(tree, tree->topLevelItem(0));
    EXPECT_EQ(frm->tags, std::vector<int>{-1});  // the root's tag, which runs nothing
}

// Chooses an item of the View menu with the keyboard: Alt+V, then the item's underlined letter.
void ChooseFromViewMenu(const char* letter)
{
    // Alt+V opens the View menu through the V mnemonic of "&View" in the menu bar.
    user::Press(Qt::Key_V, Qt::AltModifier);
    // With no open popup the letter would go elsewhere, so the helper stops here.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the View menu did not open";
    user::Type(QString::fromLatin1(letter));
    // A chosen item closes the menu, so a popup still open means no item has the typed letter as
    // its mnemonic.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no item of the View menu took the key";
}

TEST_F(MainFrmCommands, ViewMenuShowsAndHidesPanelsWithCheckMarks)
{
    const struct {
        const char* item;
        const char* letter;
        // The panel is fetched through a function each time, so visibility is read from the live
        // widget after each toggle.
        std::function<QWidget*(MainWindow&)> panel;
    } cases[] = {
        {"T4", "v", [](MainWindow& f) { return f.TreePanel(); }},
        {"nCool", "t", [](MainWindow& f) { return static_cast<QWidget*>(f.ToolBar()); }},
        {"nBar", "s", [](MainWindow& f) { return static_cast<QWidget*>(f.statusBar()); }},
    };
    // Each case starts checked and visible and is toggled twice, which leaves it as it was for the
    // next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        auto* action = frm->findChild<QAction*>(c.item);
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked());
        // The letters match the mnemonics "Tree &View", "&Toolbar" and "&Status bar".
        ChooseFromViewMenu(c.letter);
        EXPECT_FALSE(action->isChecked());
        EXPECT_FALSE(c.panel(*frm)->isVisible());
        ChooseFromViewMenu(c.letter);
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(c.panel(*frm)->isVisible());
    }
    // The X above the tree hides it and takes the check mark away.
    user::Click(frm->findChild<QToolButton*>("TreeHide"));
    // The tree's own hide button must keep the View item in step, or the next "v" would toggle the
    // wrong way.
    EXPECT_FALSE(frm->TreePanel()->isVisible());
    EXPECT_FALSE(frm->findChild<QAction*>("T4")->isChecked());
    ChooseFromViewMenu("v");
    // Because the X cleared the check mark, one "v" shows the tree again.
    EXPECT_TRUE(frm->TreePanel()->isVisible());
    // View toggles are handled in the window itself; none of them reach the dispatch.
    EXPECT_TRUE(frm->tags.empty());
}

// ---- keys and windows

const struct {
    // Each Ctrl+letter key is paired with the command it runs from the File and Program menus.
    Qt::Key key;
    int tag;
} MenuKeys[] = {{Qt::Key_N, CmdNew},       {Qt::Key_O, CmdOpen},      {Qt::Key_S, CmdSave},
                {Qt::Key_A, CmdSaveAs},    {Qt::Key_P, CmdPrint},     {Qt::Key_V, CmdPrintPreview},
                {Qt::Key_R, CmdReadRadio}, {Qt::Key_W, CmdWriteRadio}};

TEST_F(MainFrmCommands, MenuKeysWorkFromEveryChildWindow)
{
    // Each child window is opened in turn, and the File and Program keys are tried while it has
    // the keyboard.
    for (int window : {CmdChannelInfo, CmdChannelEdit, CmdRadioInfo, CmdPassWord, CmdFunctionSetting}) {
        SCOPED_TRACE(window);
        // The qualified call runs the real dispatch, which opens the child window; the recording
        // override would only store the tag.
        frm->MainWindow::DispatchCommand(window);
        ASSERT_NE(frm->MdiChild(window), nullptr);
        // Focus must be inside the child, so the keys travel from the child window up to the main
        // window's shortcuts.
        ASSERT_TRUE(frm->MdiChild(window)->isAncestorOf(user::KeyTarget()) ||
                    frm->MdiChild(window) == user::KeyTarget());
        // The channel grid, while it has the keyboard, cuts and pastes rows with Ctrl+X and
        // Ctrl+V (the channel list tests show that it does).
        const bool grid = window == CmdChannelInfo;
        for (const auto& k : MenuKeys) {
            SCOPED_TRACE(k.tag);
            frm->tags.clear();
            user::Press(k.key, Qt::ControlModifier);
            // For example, in the channel grid Ctrl+V records CmdPaste; in every other child it
            // records CmdPrintPreview.
            EXPECT_EQ(frm->tags, std::vector<int>{grid && k.key == Qt::Key_V ? int(CmdPaste) : k.tag});
        }
        prompts.seen.clear();
        // In the grid Ctrl+X cuts and no close question comes, so no answer is queued; elsewhere
        // the answer No keeps the window open.
        prompts.answers = grid ? std::deque<int>{} : std::deque<int>{PromptNo};
        frm->tags.clear();
        user::Press(Qt::Key_X, Qt::ControlModifier);  // Exit: the close question comes up
        // The exit question is the only prompt outside the grid, and there are none inside it.
        EXPECT_EQ(prompts.TextsSeen(),
                  grid ? std::vector<std::string>{} : std::vector<std::string>{app.Messages.ExitProgram});
        // Exit has tag 0 and closes directly, so outside the grid nothing is recorded, while the
        // grid records CmdCut.
        EXPECT_EQ(frm->tags, grid ? std::vector<int>{CmdCut} : std::vector<int>{});
        EXPECT_TRUE(frm->isVisible());
    }
}

// In a box the user types into, Ctrl+A, Ctrl+X and Ctrl+V select, cut and paste as in every
// text box; the other menu keys still run their commands there.
TEST_F(MainFrmCommands, EditingKeysStayWithTheTextBoxTheUserTypesIn)
{
    // The password child window holds the text box used here.
    frm->MainWindow::DispatchCommand(CmdPassWord);
    auto* box = frm->MdiChild(CmdPassWord)->findChild<QLineEdit*>("cxoPasd");
    user::Click(box);
    // Clicking gives the box keyboard focus, so the keys go to it first.
    ASSERT_EQ(user::KeyTarget(), box);
    user::Type("ab");
    // Ctrl+A selects all of the typed text here instead of running Save As.
    user::Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), "ab");
    user::Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "");
    user::Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "ab");
    // None of the three editing keys reached the dispatch or brought up the exit question.
    EXPECT_TRUE(frm->tags.empty());
    EXPECT_TRUE(prompts.seen.empty());
    for (const auto& k : MenuKeys) {
        // A and V are skipped because the box keeps them; X is not in MenuKeys at all.
        if (k.key == Qt::Key_A || k.key == Qt::Key_V)
            continue;
        frm->tags.clear();
        user::Press(k.key, Qt::ControlModifier);
        EXPECT_EQ(frm->tags, std::vector<int>{k.tag}) << k.tag;
    }
}

// Where the close button of an MDI window's title bar is drawn.
QPoint TitleBarCloseButton(QMdiSubWindow* sub)
{
    // The style option is filled as for a title bar, so the style can place its buttons the same
    // way it draws them.
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    // With all sub-controls enabled, the close button is given a rectangle.
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.text = sub->windowTitle();
    // The style supplies the title bar height; the bar spans the subwindow's full width from its
    // top-left corner.
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    option.rect = QRect(0, 0, sub->width(), height);
    // The point is in the subwindow's own coordinates, matching user::Click(sub, point).
    return sub->style()
        ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub)
        .center();
}

TEST_F(MainFrmTest, ClosingAWindowClosesThatWindowOnly)
{
    // Each pass closes Radio Information one way, reopening both windows first.
    for (const char* how : {"Close button", "title bar"}) {
        SCOPED_TRACE(how);
        frm->DispatchCommand(CmdFunctionSetting);
        // Opening Radio Information last puts it in front of Function Setting.
        frm->DispatchCommand(CmdRadioInfo);
        QWidget* info = frm->MdiChild(CmdRadioInfo);
        ASSERT_NE(info, nullptr);
        if (std::string_view(how) == "Close button") {
            user::Click(info->findChild<QPushButton*>("btnCancel"));
        } else {
            // The child form sits inside a QMdiSubWindow, whose title bar carries the close
            // button.
            auto* sub = qobject_cast<QMdiSubWindow*>(info->parentWidget());
            user::Click(sub, TitleBarCloseButton(sub));
        }
        // Closed windows are deleted later; delivering the deferred deletes now lets MdiChild
        // report them gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frm->MdiChild(CmdRadioInfo), nullptr);
        // The window opened before it is still open, in front, and can be used.
        QWidget* functions = frm->MdiChild(CmdFunctionSetting);
        ASSERT_NE(functions, nullptr);
        // The window opened earlier becomes the active subwindow after the front one closes.
        EXPECT_EQ(frm->MdiArea()->activeSubWindow()->widget(), functions);
        // Reaches checks that a click at the button's centre would land on the button and not on
        // some other widget covering it.
        EXPECT_TRUE(user::Reaches(functions->findChild<QPushButton*>("btnCancel"),
                                  functions->findChild<QPushButton*>("btnCancel")->rect().center()));
        user::Click(functions->findChild<QPushButton*>("btnCancel"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frm->MdiChild(CmdFunctionSetting), nullptr);
        // Channel Information, opened at start and never closed here, is left untouched by both
        // closes.
        EXPECT_NE(frm->MdiChild(CmdChannelInfo), nullptr);
    }
}

// At the smallest size the window can be given, each status text stands in its own panel,
// whole, in either language.
TEST_F(MainFrmTest, StatusTextsDoNotOverlapAtTheSmallestWindowSize)
{
    // Leaving the maximised state lets the resize apply; asking for 1×1 gives the smallest size
    // the layout allows.
    frm->showNormal();
    frm->resize(1, 1);
    // Processing events lets the layout settle before geometries are read.
    QApplication::processEvents();
    QList<QLabel*> panels;
    // Only the status bar's direct, visible labels count as panels.
    for (QLabel* label : frm->statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisible())
            panels << label;
    // Seven visible panels are expected.
    ASSERT_EQ(panels.size(), 7);
    for (qsizetype i = 0; i < panels.size(); ++i) {
        // If the part of the panel inside the status bar equals its whole geometry, no edge is
        // clipped.
        const QRect shown = panels[i]->geometry().intersected(frm->statusBar()->rect());
        EXPECT_EQ(shown, panels[i]->geometry()) << "panel " << i << " is cut off";
        // The full text must fit the label's contents width, so no text is elided or cut.
        EXPECT_LE(panels[i]->fontMetrics().horizontalAdvance(panels[i]->text()),
                  panels[i]->contentsRect().width())
            << "panel " << i;
        // Every pair is compared once, since j starts after i.
        for (qsizetype j = i + 1; j < panels.size(); ++j)
            EXPECT_FALSE(panels[i]->geometry().intersects(panels[j]->geometry())) << i << " and " << j;
    }
}

TEST_F(MainFrmTest, ShowStepLeavesACleanNewImageAndTheStatusBar)
{
    // With no ports present, the stored port name is kept and only upper-cased.
    ports = {};
    const ProgramData& all = AllData();
    EXPECT_FALSE(all.Modified);
    EXPECT_EQ(App().Window.CurrentChannel, 1);
    EXPECT_EQ(all.PortName, "COM1");  // "Com1" upper-cased; no port present
    // With no file and no changes, the caption is the bare model name with no "*".
    EXPECT_EQ(Caption(), "RK-5100");
    EXPECT_EQ(frm->StatusText(3), "Port: COM1");
    EXPECT_EQ(frm->StatusText(4).toStdString(), all.ModelName);
    EXPECT_EQ(frm->StatusText(5), "450 - 470MHz");
    // The clock panel shows hours, minutes and seconds, for example "09:05:30".
    EXPECT_EQ(frm->StatusText(2).size(), 8);  // HH:mm:ss
    // The Test Online item is hidden after the show step.
    EXPECT_FALSE(frm->findChild<QAction*>("T1")->isVisible());
}

TEST_F(GuiTest, ShowStepTakesTheFirstPortPresentWhenTheStoredOneIsMissing)
{
    // COM4 and COM7 are the ports present, in that order.
    ports = {"COM4", "COM7"};
    AllData().PortName = "com7";
    // Showing the window runs the port choice: "com7" matches the present COM7 whatever its case
    // and is stored upper-cased.
    MainWindow frm;
    frm.show();
    EXPECT_EQ(AllData().PortName, "COM7");
    AllData().PortName = "Com1";
    // "Com1" is not present, so the first present port, COM4, is taken and shown in the status
    // bar.
    MainWindow second;
    second.show();
    EXPECT_EQ(AllData().PortName, "COM4");
    EXPECT_EQ(second.StatusText(3), "Port: COM4");
}

// ---- close query

TEST_F(MainFrmTest, CloseQueryAnswers)
{
    // Each row scripts the answers to the exit and save questions, the save dialog's reply, and
    // whether the window and the data file end up closed and written.
    const struct {
        const char* what;
        bool modified;
        std::deque<int> answers;
        QString saveAs;  // answer of the save dialog when it comes up
        bool closes;
        bool fileWritten;
    } cases[] = {
        {"No keeps the window even with unsaved changes", true, {PromptNo}, {}, false, false},
        {"Yes without changes closes", false, {PromptYes}, {}, true, false},
        {"Yes, then No to saving closes without saving", true, {PromptYes, PromptNo}, {}, true, false},
        {"Yes, Yes and a file name saves and closes", true, {PromptYes, PromptYes}, "exit", true, true},
        {"a cancelled save dialog keeps the window", true, {PromptYes, PromptYes}, "", false, false},
        {"a failed save keeps the window", true, {PromptYes, PromptYes}, "no/such/dir/x", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first, so the existence checks below reflect this case alone.
        std::remove(Path("exit.dat").c_str());
        std::remove(Path("SysInfo.Ini").c_str());
        frm = std::make_unique<MainWindow>();
        frm->show();
        // Modified is set after show, because the show step leaves a clean image.
        AllData().Modified = c.modified;
        prompts.answers = c.answers;
        prompts.seen.clear();
        // The save dialog comes up only after two Yes answers. An empty saveAs queues an empty
        // name, as from a cancelled dialog; for example, "exit" becomes Path("exit") and is
        // written as exit.dat.
        if (c.answers.size() == 2 && c.answers[1] == PromptYes)
            fileAnswers.push_back(c.saveAs.isEmpty() ? QString()
                                                     : QString::fromStdString(Path(c.saveAs.toStdString())));
        // close() returns whether the close was accepted.
        EXPECT_EQ(frm->close(), c.closes);
        EXPECT_EQ(!ReadFile("exit.dat").empty(), c.fileWritten);
        EXPECT_EQ(!ReadFile("SysInfo.Ini").empty(), c.closes);  // settings written only on close
        // The first prompt is always the exit question, whatever follows.
        EXPECT_EQ(prompts.seen.front().text, app.Messages.ExitProgram);
        // A second prompt, the save question, comes only when there are unsaved changes and exit
        // was confirmed.
        if (c.modified && c.answers.front() == PromptYes) {
            EXPECT_EQ(prompts.seen.at(1).text, app.Messages.SaveProgram);
        }
    }
}

// ---- file commands

TEST_F(MainFrmTest, SaveOpenNewAndSaveAsShowTheFileInTheCaption)
{
    ProgramData& all = AllData();
    // Byte 40 is a marker that later shows whether the image was reset or reloaded.
    all.Image[40] = 0x12;  // some edit
    all.Modified = true;
    // The name is given without an extension; the save adds .dat.
    fileAnswers = {QString::fromStdString(Path("radio"))};  // typed without extension
    frm->DispatchCommand(CmdSave);
    const std::string saved = ReadFile("radio.dat");
    // The saved file holds the whole 448-byte image.
    ASSERT_EQ(saved.size(), 448u);
    EXPECT_EQ(static_cast<std::uint8_t>(saved[40]), 0x12);
    EXPECT_FALSE(all.Modified);
    // After saving, the caption adds the file path in brackets and drops the "*".
    EXPECT_EQ(Caption().toStdString(), "RK-5100 [" + Path("radio.dat") + "]");

    frm->DispatchCommand(CmdSave);  // a named file is saved without a dialog
    // Only the first save opened a dialog; fileDialogs still counts one.
    EXPECT_EQ(fileDialogs.size(), 1u);

    // The save cleared Modified, so New asks nothing and resets the image.
    frm->DispatchCommand(CmdNew);  // nothing unsaved: no question
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_EQ(Caption(), "RK-5100");
    // After the reset, byte 40 no longer holds the marker.
    EXPECT_NE(all.Image[40], 0x12);

    fileAnswers = {QString::fromStdString(Path("radio.dat"))};
    // Open loads the saved file back, so the marker returns and the image is clean.
    frm->DispatchCommand(CmdOpen);
    EXPECT_EQ(all.Image[40], 0x12);
    EXPECT_FALSE(all.Modified);
    EXPECT_EQ(Caption().toStdString(), "RK-5100 [" + Path("radio.dat") + "]");

    fileAnswers = {QString()};  // Save As, dialog cancelled: the image keeps its file
    frm->DispatchCommand(CmdSaveAs);
    EXPECT_EQ(Caption().toStdString(), "RK-5100 [" + Path("radio.dat") + "]");
    // A cancelled Save As keeps the file name already held.
    EXPECT_EQ(frm->FileName().toStdString(), Path("radio.dat"));
}

TEST_F(MainFrmTest, NewAsksToSaveAndACancelledSaveKeepsTheEdits)
{
    ProgramData& all = AllData();
    all.Image[40] = 0x12;
    all.Modified = true;

    // Yes to saving, then a cancelled save dialog, aborts New as a whole.
    prompts.answers = {PromptYes};
    fileAnswers = {QString()};
    frm->DispatchCommand(CmdNew);
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{app.Messages.SaveProgram});
    EXPECT_EQ(all.Image[40], 0x12);
    // The edit and the Modified flag survive the aborted New.
    EXPECT_TRUE(all.Modified);

    prompts.answers = {PromptNo};
    // No discards the edits, so New resets the image.
    frm->DispatchCommand(CmdNew);
    EXPECT_NE(all.Image[40], 0x12);
    EXPECT_FALSE(all.Modified);
}

TEST_F(MainFrmTest, OpenOfABadFileChangesNothingAndSaysWhy)
{
    ProgramData& all = AllData();
    all.Image[40] = 0x12;
    // The image copy lets the test show that nothing changed after each failed open.
    const auto before = all.Image;

    std::string foreign(448, '\0');
    // The file is the right size, but bytes 0 to 4 hold "PZZZZ"; the message quotes ZZZZ, the four
    // bytes after the first.
    foreign.replace(0, 5, "PZZZZ");  // a model no catalogue entry has
    WriteFile("foreign.dat", foreign);
    fileAnswers = {QString::fromStdString(Path("foreign.dat"))};
    frm->DispatchCommand(CmdOpen);
    // The message, then what the file holds.
    EXPECT_EQ(prompts.TextsSeen(),
              std::vector<std::string>{app.Messages.ModError + "\n文件中的机型代码“ZZZZ”不属于任何机型。"});
    // A rejected file leaves the image and the caption exactly as before.
    EXPECT_EQ(all.Image, before);
    EXPECT_EQ(Caption(), "RK-5100");

    prompts.seen.clear();
    fileAnswers = {QString::fromStdString(Path("missing.dat"))};
    // A file that does not exist gives a single error prompt naming it.
    frm->DispatchCommand(CmdOpen);
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].kind, PromptError);
    EXPECT_NE(prompts.seen[0].text.find("missing.dat"), std::string::npos);
    EXPECT_EQ(all.Image, before);
}

TEST_F(MainFrmTest, AFailedSaveKeepsModifiedAndReportsTheError)
{
    AllData().Modified = true;
    // The directory does not exist, so writing fails after the dialog.
    fileAnswers = {QString::fromStdString(Path("no/such/dir/x.dat"))};
    frm->DispatchCommand(CmdSave);
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].kind, PromptError);
    // A failed save leaves Modified set and the caption without a file name.
    EXPECT_TRUE(AllData().Modified);
    EXPECT_EQ(Caption(), "RK-5100");
}

// ---- files used last

// The entries of the File menu between Print Preview's separator and Exit, as the user sees them.
QStringList RecentEntries(MainWindow& f)
{
    // Collects the texts of the visible, non-separator items between Print Preview and Exit.
    QStringList shown;
    const QList<QAction*> items = f.findChild<QMenu*>("nFile")->actions();
    const qsizetype exit = items.indexOf(f.findChild<QAction*>("nExit"));
    // Starting two past V2 steps over Print Preview and the separator after it; the loop stops
    // before Exit.
    for (qsizetype i = items.indexOf(f.findChild<QAction*>("V2")) + 2; i < exit; ++i)
        if (items[i]->isVisible() && !items[i]->isSeparator())
            shown << items[i]->text();
    return shown;
}

// Chooses entry n (1..4) of the File menu's list with the keyboard: Alt+F, then its number.
void ChooseRecent(int n)
{
    // Alt+F opens the File menu through its F mnemonic.
    user::Press(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the File menu did not open";
    // The digit picks the entry whose text begins with "&n".
    user::Type(QString::number(n));
}

TEST_F(MainFrmTest, FileMenuKeepsTheFourFilesUsedLast)
{
    EXPECT_TRUE(RecentEntries(*frm).isEmpty());
    // Five Save As calls leave a..e in the list, newest first, and push the oldest, a, out of the
    // four slots.
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        fileAnswers = {QString::fromStdString(Path(name))};
        frm->DispatchCommand(CmdSaveAs);
    }
    EXPECT_EQ(RecentEntries(*frm),
              (QStringList{"&1 " + QString::fromStdString(Path("e.dat")),
                           "&2 " + QString::fromStdString(Path("d.dat")),
                           "&3 " + QString::fromStdString(Path("c.dat")),
                           "&4 " + QString::fromStdString(Path("b.dat"))}));

    // Remembered in the settings file at close, beside the other settings, and back at the next start.
    prompts.answers = {PromptYes};
    ASSERT_TRUE(frm->close());
    // The settings file holds the port line as well as the list.
    EXPECT_NE(ReadFile("SysInfo.Ini").find("Com=COM1"), std::string::npos);
    // The new window is set up as the fixture does it, so the menu mnemonics work.
    frm = std::make_unique<MainWindow>();
    frm->resize(1280, 900);
    frm->show();
    user::Activate(frm.get());
    EXPECT_EQ(RecentEntries(*frm).size(), 4);

    // Opening one goes the way of Open: the question about unsaved changes first.
    AllData().Modified = true;
    prompts.seen.clear();
    // No declines saving, and the chosen file is opened.
    prompts.answers = {PromptNo};
    // The list is e, d, c, b here, so entry 3 is c.
    ChooseRecent(3);
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{app.Messages.SaveProgram});
    EXPECT_EQ(frm->FileName().toStdString(), Path("c.dat"));
    EXPECT_FALSE(AllData().Modified);
    // Opening c moves it to the front of the list.
    EXPECT_TRUE(RecentEntries(*frm).at(0).endsWith("c.dat"));

    // A file that is gone is said so and leaves the list; the image stays as it was.
    std::remove(Path("d.dat").c_str());
    const auto image = AllData().Image;
    prompts.seen.clear();
    // Modified is clear after the open, so the only prompt is the missing-file message.
    ChooseRecent(3);  // e, c, d, b: d is third
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_NE(prompts.seen[0].text.find("The file no longer exists:"), std::string::npos);
    EXPECT_NE(prompts.seen[0].text.find(Path("d.dat")), std::string::npos);
    EXPECT_EQ(AllData().Image, image);
    EXPECT_EQ(frm->FileName().toStdString(), Path("c.dat"));
    // The missing file is dropped, leaving three entries.
    EXPECT_EQ(RecentEntries(*frm).size(), 3);
    EXPECT_FALSE(RecentEntries(*frm).join(' ').contains("d.dat"));
}

}  // namespace
}  // namespace rk::test
