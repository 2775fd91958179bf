// The command table against the window built from it: whatever the user can choose reaches a
// row of the table that runs something.

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <vector>

#include "gui/app/commands.h"
#include "gui/app/main_window.h"
#include "gui/base/form_translation.h"
#include "gui_test_support.h"
#include "main_window_fixture.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

using CommandTableTest = MainFrmFixture<RecordingMainFrm>;

// Whether DispatchCommand does something for a row of this kind.
bool Dispatched(CommandKind kind)
{
    return kind == CommandKind::File || kind == CommandKind::Action || kind == CommandKind::MdiChild ||
        kind == CommandKind::ModalDialog;
}

// A menu item, tool button or tree node whose tag has no row, or a row that runs nothing, is a
// command the user chooses and nothing happens.
TEST_F(CommandTableTest, EveryMenuItemButtonAndTreeNodeReachesARowThatRunsIt)
{
    for (QAction* action : frm->menuBar()->findChildren<QAction*>()) {
        if (CommandTagOf(action) == 0)
            continue;  // menus, separators, the files used last, Exit
        SCOPED_TRACE(action->objectName().toStdString());
        const CommandRow* row = FindCommandRow(CommandTagOf(action));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(action->objectName(), QString::fromLatin1(row->name));
        // A shown item runs its command; the View items run their own handler.
        if (action->isVisible() && row->handler.kind != CommandKind::Panel) {
            EXPECT_TRUE(Dispatched(row->handler.kind));
        }
    }

    int buttons = 0;
    for (QToolButton* button : frm->ToolBar()->findChildren<QToolButton*>()) {
        if (button->objectName().startsWith(QStringLiteral("qt_")))
            continue;  // the toolbar's own extension button
        SCOPED_TRACE(button->objectName().toStdString());
        ++buttons;
        const CommandRow* row = FindCommandRow(CommandTagOf(button));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(Dispatched(row->handler.kind));
    }
    EXPECT_GT(buttons, 0);

    // Every node below the root, double-clicked as the user does.
    QTreeWidget* tree = frm->Tree();
    for (QTreeWidgetItemIterator it(tree->topLevelItem(0)->child(0)); *it; ++it) {
        QTreeWidgetItem* node = *it;
        SCOPED_TRACE(node->text(0).toStdString());
        frm->tags.clear();
        tree->setCurrentItem(node);
        tree->scrollToItem(node);
        user::DoubleClick(tree->viewport(), tree->visualItemRect(node).center());
        ASSERT_EQ(frm->tags.size(), 1u);
        const CommandRow* row = FindCommandRow(frm->tags.front());
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(Dispatched(row->handler.kind));
    }
}

}  // namespace
}  // namespace rk::test
