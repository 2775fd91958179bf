// A screen reader can use every window: each control a user can reach by Tab (buttons, boxes,
// lists, the grids and the tree) has a name in the window's language, as the accessibility
// interface hands it to assistive technology. scripts/accessibility-check asks the same over
// the desktop's accessibility bus.

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTreeWidget>
#include <memory>

#include "core/common/ini_file.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_text.h"
#include "tests/gui/channels/channel_window_fixture.h"
#include "tests/gui/form_cases.h"
#include "tests/gui/gui_test_support.h"

namespace rk::test {
namespace {

bool IsControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown: return true;
    default: return false;
    }
}

// The controls below `node` that are shown and take the keyboard but have no name, by what
// names them in the program ("fBFunSet/cbMonikey (ComboBox)").
void Unnamed(QAccessibleInterface* node, const QString& form, QStringList& out, int depth = 0)
{
    if (!node || depth > 40)
        return;
    const QAccessible::State state = node->state();
    if (!state.invisible && state.focusable && IsControl(node->role()) &&
        node->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject* o = node->object();
        out << QStringLiteral("%1/%2 (%3 %4)")
                   .arg(form, o ? o->objectName() : QString(),
                        o ? QString::fromLatin1(o->metaObject()->className()) : QString())
                   .arg(node->role());
    }
    for (int i = 0; i < node->childCount(); ++i)
        Unnamed(node->child(i), form, out, depth + 1);
}

class Accessibility : public GuiTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Accessibility, EveryControlOfEveryWindowHasANameAndEscapeClosesEveryDialog)
{
    const IniFile shipped = IniFile::Load(std::string(RK_DATA_DIR) + GetParam() + ".Ini");
    UseShippedLanguage(GetParam());
    QStringList unnamed, notClosed;
    for (const FormCase& form : Forms) {
        std::unique_ptr<QWidget> window(form.make());
        window->show();  // its own show step, which translates it with the current language
        TranslateForm(window.get(), shipped, form.listsFlag);
        QApplication::processEvents();
        Unnamed(QAccessible::queryAccessibleInterface(window.get()), QString::fromLatin1(form.section),
                unnamed);
        // Escape closes every dialog, whichever control has the keyboard.
        if (qobject_cast<QDialog*>(window.get())) {
            user::Activate(window.get());
            user::Press(Qt::Key_Escape);
            if (window->isVisible())
                notClosed << QString::fromLatin1(form.section);
        }
    }
    EXPECT_EQ(unnamed, QStringList{});
    EXPECT_EQ(notClosed, QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Data, Accessibility, ::testing::Values("English", "Chinese"));

// A grid cell is read with its channel, its column and its value, an empty one as empty; a
// choice box laid over a cell is named by that cell.
TEST_F(ChannelWindowTest, AScreenReaderReadsAGridCellWithItsChannelAndColumn)
{
    UseShippedLanguage("English");
    frm->ChangeLanguage();
    grid = LiveWindow<ChannelGridWindow>()->Grid();
    TypeIntoCell(2, RowOfChannel(1), "446.00625");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(table && table->tableInterface());
    auto cell = [&](int col, int channel) {
        QAccessibleInterface* c = table->tableInterface()->cellAt(RowOfChannel(channel) - 2, col - 1);
        return c ? c->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(table->text(QAccessible::Name), "Channels");
    EXPECT_EQ(cell(2, 1), "Channel 1, RX Frequency, 446.00625");
    EXPECT_EQ(cell(2, 3), "Channel 3, RX Frequency, empty");

    QComboBox* box = OpenBox(6, RowOfChannel(1));  // TX power: its choice box opens over the cell
    ASSERT_NE(box, nullptr);
    // Qt on Unix hands a combo box's current text over as its name; the cell's words come with
    // it as the description.
    QAccessibleInterface* boxInterface = QAccessible::queryAccessibleInterface(box);
    EXPECT_EQ(boxInterface->text(QAccessible::Value), "High");
    EXPECT_EQ(boxInterface->text(QAccessible::Description), "Channel 1, TX Power, High");
}

// The tree marks the window the user works in, and no longer a window that was closed.
TEST_F(ChannelWindowTest, TheTreeMarksTheActiveWindowAndForgetsAClosedOne)
{
    QTreeWidget* tree = frm->Tree();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(tree->currentItem(), root) << "the program starts with the radio marked";
    QTreeWidgetItem* channel = root->child(1)->child(App().Window.CurrentChannel - 1);
    ChooseFromMenu(*frm, "nEdit", "RI0");
    EXPECT_EQ(tree->currentItem(), root->child(0));
    ChooseFromMenu(*frm, "nEdit", "CI0");
    EXPECT_EQ(tree->currentItem(), channel) << "the channel grid marks its current channel";
    ChooseFromMenu(*frm, "nEdit", "E12");
    EXPECT_EQ(tree->currentItem(), root->child(2));
    user::Press(Qt::Key_F4, Qt::ControlModifier);  // closes Function Setting
    QApplication::processEvents();
    EXPECT_NE(tree->currentItem(), root->child(2));
    EXPECT_EQ(tree->currentItem(), channel) << "the channel grid is active again";
}

}  // namespace
}  // namespace rk::test
