// The main window's MDI children: find, open and add them; cascade, tile, arrange icons, close all.
#include "gui/app/main_window.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "gui/app/commands.h"
#include "gui/base/application.h"
#include "gui/base/image_document.h"
#include "gui/channels/channel_grid_window.h"

namespace rk {

QWidget* MainWindow::MdiChild(int tag) const
{
    const auto it = children_.find(tag);
    if (it == children_.end() || !it->second)
        return nullptr;
    // A window that was closed is on its way out (freed from the event loop): it no longer counts.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(it->second->parentWidget()); sub && sub->isHidden())
        return nullptr;
    return it->second;
}

QWidget* MainWindow::ShowMdiChild(int tag)
{
    QWidget* child = MdiChild(tag);
    if (!child) {
        const CommandRow* command = FindCommandRow(tag);
        if (!command || command->handler.kind != CommandKind::MdiChild ||
            !(child = command->handler.makeChild()))
            return nullptr;
        children_[tag] = child;
        if (auto* grid = qobject_cast<ChannelGridWindow*>(child))
            grid->SetCommandRoute(Route());
        AddChild(child);
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (sub) {
        if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
        mdi_->setActiveSubWindow(sub);
    }
    child->show();
    child->setFocus();
    return child;
}

CommandRoute MainWindow::Route()
{
    return {.run = [this](int tag) { DispatchCommand(tag); },
            .action = [this](int tag) -> QAction* {
                const CommandRow* row = FindCommandRow(tag);
                return row ? findChild<QAction*>(QString::fromLatin1(row->name)) : nullptr;
            },
            .updateStates = [this] { UpdateCommandStates(); }};
}

QMdiSubWindow* MainWindow::AddChild(QWidget* child)
{
    child->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    KeepMenuKeys(sub);
    sub->show();
    return sub;
}

// The tree marks the window the user works in (the channel grid and editor by the current
// channel); with no window left, the radio at its root, so a closed window's node does not stay
// marked.
void MainWindow::FollowActiveWindow(QMdiSubWindow* sub)
{
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    QTreeWidgetItem* channels = root->child(1);
    QWidget* active = sub && !sub->isHidden() ? sub->widget() : nullptr;
    QTreeWidgetItem* node = root;
    if (!active) {
        node = root;
    } else if (active == MdiChild(CmdRadioInfo)) {
        node = root->child(0);
    } else if (active == MdiChild(CmdFunctionSetting)) {
        node = root->child(2);
    } else if (active == MdiChild(CmdChannelInfo) || active == MdiChild(CmdChannelEdit)) {
        // Both keep the current channel, whose node the tree marks while the user moves on.
        const int index = Document().CurrentChannel() - 1;
        node = index >= 0 && index < channels->childCount() ? channels->child(index) : channels;
    }
    tree_->setCurrentItem(node);
}

void MainWindow::TileSubWindows(bool horizontal)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows.append(sub);
    if (windows.isEmpty())
        return;
    const QRect area = mdi_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        windows[i]->showNormal();
        if (horizontal) {  // stacked one above the other, each the full width
            const int h = area.height() / n;
            windows[i]->setGeometry(0, i * h, area.width(), h);
        } else {  // side by side, each the full height
            const int w = area.width() / n;
            windows[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void MainWindow::ArrangeIcons()
{
    int x = 0;
    const int bottom = mdi_->viewport()->height();
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        sub->move(x, bottom - size.height());
        x += size.width();
    }
}

void MainWindow::CloseAllWindows()
{
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        (*it)->close();
}

}  // namespace rk
