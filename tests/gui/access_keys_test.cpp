// The keyboard alone: in every shipped language, every menu of the main window and the channel
// grid's context menu give each shown item its own access key, so Alt, the menu's letter and the
// item's letter always reach the one item meant.

#include <QMenu>
#include <QMenuBar>
#include <map>

#include "gui/base/qt_text.h"
#include "tests/gui/channels/channel_window_fixture.h"

namespace rk::test {
namespace {

// The letter after a single '&' ("&&" is a literal ampersand); none when the text has no key.
QChar AccessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Every clash of the shown actions of one menu (or the menu bar), as "C: &Copy / &Channel Edit".
std::vector<std::string> Clashes(const QString& where, const QList<QAction*>& actions)
{
    std::map<QChar, QString> owner;
    std::vector<std::string> clashes;
    for (const QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QChar key = AccessKey(a->text());
        if (key.isNull())
            continue;
        auto [at, added] = owner.emplace(key, a->text());
        if (!added)
            clashes.push_back(ToStd(QStringLiteral("%1 %2: %3 / %4").arg(where, key, at->second, a->text())));
    }
    return clashes;
}

class AccessKeys : public ChannelWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AccessKeys, EveryShownItemOfEveryMenuHasAKeyOfItsOwn)
{
    UseShippedLanguage(GetParam());
    frm->ChangeLanguage();

    std::vector<std::string> clashes = Clashes(QStringLiteral("menu bar"), frm->menuBar()->actions());
    int menus = 0;
    for (QAction* title : frm->menuBar()->actions()) {
        QMenu* menu = title->menu();
        if (!menu)
            continue;
        ++menus;
        for (const std::string& c : Clashes(menu->title(), menu->actions()))
            clashes.push_back(c);
    }
    EXPECT_EQ(menus, 7);

    // The context menu as a right click on a channel number opens it.
    grid = LiveWindow<ChannelGridWindow>()->Grid();  // the new language opened a new grid
    user::ClickWith(grid->viewport(), grid->CellRect(1, 2).center(), Qt::RightButton, Qt::NoModifier);
    QMenu* context = LiveWindow<ChannelGridWindow>()->ContextMenu();
    ASSERT_NE(context, nullptr) << "no context menu";
    EXPECT_GE(context->actions().size(), 8);
    for (const std::string& c : Clashes(QStringLiteral("context menu"), context->actions()))
        clashes.push_back(c);
    context->close();
    EXPECT_EQ(clashes, std::vector<std::string>{});
}

// Alt, E, then the Channel Edit item's key opens the channel editor in both languages.
TEST_P(AccessKeys, AltEThenTheItemsKeyOpensTheChannelEditor)
{
    UseShippedLanguage(GetParam());
    frm->ChangeLanguage();
    auto* item = frm->findChild<QAction*>(QStringLiteral("E1"));
    ASSERT_NE(item, nullptr);
    const QChar key = AccessKey(item->text());
    ASSERT_FALSE(key.isNull()) << ToStd(item->text());
    user::Press(Qt::Key_E, Qt::AltModifier);
    auto* edit = frm->findChild<QMenu*>(QStringLiteral("nEdit"));
    ASSERT_TRUE(edit && edit->isVisible()) << "Alt+E did not open the Edit menu";
    user::Type(QString(key).toLower());
    ASSERT_NE(LiveWindow<ChannelEditorWindow>(), nullptr) << "the channel editor did not open";
    EXPECT_TRUE(LiveWindow<ChannelEditorWindow>()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Data, AccessKeys, ::testing::Values("English", "Chinese"));

}  // namespace
}  // namespace rk::test
