// The layout is remembered: what the user left at exit (where the window stands, maximised or
// not, the tree's width, which of tree, toolbar and status bar are shown, the editor windows open)
// comes back on the next start, on the screen even when the screen is now smaller.

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <memory>

#include "gui/app/main_window.h"
#include "gui/base/qt_text.h"
#include "gui_test_support.h"

namespace rk::test {
namespace {

class LayoutTest : public GuiTest {
protected:
    void TearDown() override
    {
        frm.reset();
        GuiTest::TearDown();
    }
    // Starts the program as it starts for a user.
    void Start()
    {
        frm = std::make_unique<MainWindow>();
        frm->ShowAsLaidOut();
        user::Activate(frm.get());
    }
    void Exit()
    {
        prompts.answers = {PromptYes};  // ExitProgram
        ChooseFromMenu(*frm, "nFile", "nExit");
        ASSERT_FALSE(frm->isVisible());
        frm.reset();
    }
    static QRect ScreenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    bool Checked(const char* item) const
    {
        return frm->findChild<QAction*>(QString::fromLatin1(item))->isChecked();
    }
    int TreeWidth() const
    {
        return frm->findChild<QSplitter*>(QStringLiteral("Splitter1"))->sizes().value(0);
    }
    QStringList OpenWindows() const
    {
        QStringList names;
        for (const QMdiSubWindow* sub : frm->MdiArea()->subWindowList(QMdiArea::StackingOrder))
            if (sub->isVisible())
                names << sub->widget()->objectName();
        return names;
    }

    std::unique_ptr<MainWindow> frm;
};

TEST_F(LayoutTest, TheFirstStartIsMaximisedWithEverythingShown)
{
    Start();
    EXPECT_TRUE(frm->isMaximized());
    EXPECT_TRUE(Checked("T4") && Checked("nCool") && Checked("nBar"));
    EXPECT_EQ(OpenWindows(), QStringList{QStringLiteral("fChInfo")});
}

TEST_F(LayoutTest, ARestartBringsBackWhatWasLeftAtExit)
{
    Start();
    // The user makes the window smaller, hides tree and toolbar, opens two editors.
    const QRect area = ScreenArea();
    const QRect placed(area.x() + 10, area.y() + 20, area.width() - 40, area.height() - 50);
    frm->showNormal();
    frm->setGeometry(placed);
    ChooseFromMenu(*frm, "nEdit", "E12");
    ChooseFromMenu(*frm, "nEdit", "RI0");
    const int treeWidth = TreeWidth();
    ChooseFromMenu(*frm, "nView", "T4");
    ChooseFromMenu(*frm, "nView", "nCool");
    Exit();

    Start();
    EXPECT_FALSE(frm->isMaximized());
    EXPECT_EQ(frm->geometry(), placed);
    EXPECT_FALSE(Checked("T4"));
    EXPECT_FALSE(frm->TreePanel()->isVisible());
    EXPECT_FALSE(Checked("nCool"));
    EXPECT_FALSE(frm->ToolBar()->isVisible());
    EXPECT_TRUE(Checked("nBar"));
    EXPECT_TRUE(frm->statusBar()->isVisible());
    // The window that was in front is in front again.
    EXPECT_EQ(OpenWindows(), (QStringList{"fChInfo", "fBFunSet", "fInfoMsg"}));
    EXPECT_EQ(frm->MdiArea()->activeSubWindow()->widget()->objectName(), "fInfoMsg");

    ChooseFromMenu(*frm, "nView", "T4");  // the tree comes back as wide as it was
    EXPECT_EQ(TreeWidth(), treeWidth);
}

TEST_F(LayoutTest, SavedValuesComeBackAndALayoutLargerThanTheScreenIsFittedToIt)
{
    WriteFile("SysInfo.Ini",
              "[Layout]\nGeometry=-3000,-2000,9000,7000\nMaximized=0\nTreeWidth=260\n"
              "StatusBar=0\nWindows=10|99|abc\n");
    Start();
    // Fitted into the screen: as large as the free area, or as small as the window can be where
    // that is larger, then from the area's top left corner so its title and menus stay reachable.
    const QRect area = ScreenArea();
    const QSize smallest = frm->minimumSize().expandedTo(frm->minimumSizeHint());
    EXPECT_EQ(frm->frameGeometry().topLeft(), area.topLeft());
    EXPECT_EQ(frm->size(), area.size().expandedTo(smallest));
    EXPECT_EQ(TreeWidth(), 260);
    EXPECT_FALSE(frm->statusBar()->isVisible());
    EXPECT_FALSE(Checked("nBar"));
    EXPECT_TRUE(Checked("T4") && Checked("nCool"));
    EXPECT_EQ(OpenWindows(), (QStringList{"fChInfo", "fBInfoEdit"}));  // tags of no window are left out
}

}  // namespace
}  // namespace rk::test
