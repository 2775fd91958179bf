// The frame of the program: menu, toolbar, tree, status bar, the show step and the close query,
// the dispatch of command tags and the refresh operations other windows call.
#include "gui/app/main_window.h"

#include "core/channels/grid_layout.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/catalog/catalog.h"
#include "core/common/local_time.h"
#include "core/state/sys_info.h"
#include "gui/app/commands.h"
#include "gui/app/open_help.h"
#include "gui/base/application.h"
#include "gui/base/edit_history.h"
#include "gui/base/editor_views.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "gui/base/resources.h"
#include "gui/channels/channel_grid_window.h"

namespace rk {

namespace {

// The toolbar. A null name is a divider.
struct ToolEntry {
    const char* name;
    const char* hint;
    const char* icon;
    CommandTag tag;
    bool shown;
};

constexpr ToolEntry ToolTable[] = {
    {"tbNew", "New", "new", CmdNew, true},
    {"tbOpen", "Open", "open", CmdOpen, true},
    {"tbSave", "Save", "save", CmdSave, true},
    {nullptr, nullptr, nullptr, {}, true},
    {"ToolButton3", "Channel Edit", "channel", CmdChannelEdit, false},
    {nullptr, nullptr, nullptr, {}, false},
    {"tbPrint", "Print", "print", CmdPrint, true},
    {nullptr, nullptr, nullptr, {}, true},
    {"tbRead", "Read", "read", CmdReadRadio, true},
    {nullptr, nullptr, nullptr, {}, true},
    {"tbWrite", "Write", "write", CmdWriteRadio, true},
    {nullptr, nullptr, nullptr, {}, true},
    {"tbHelp", "Help", "help", CmdHelp, true},
};

// The hidden controls whose (translated) texts the window uses.
struct HiddenLabel {
    const char* name;
    const char* caption;
};

constexpr HiddenLabel HiddenLabels[] = {
    {"Label1", "Radio Information"},
    {"Label3", "Channel Information"},
    {"Label5", "No. - "},
    {"Label6", "Function"},
    {"lCom", "Port: "},
    // Notices of this program that the message table has no key for.
    {"lNoHelp", "The help file was not found:"},
    {"lOpenError", "The file could not be opened."},
    {"lSaveError", "The file could not be saved."},
    {"lSysInfoError", "The settings could not be saved."},
    {"lFileGone", "The file no longer exists:"},
    // The Edit menu's Undo and Redo items with the step they take back or do again.
    {"lUndoStep", "&Undo %1"},
    {"lRedoStep", "&Redo %1"},
    // A step stored by a window that named none (no window was active).
    {"lEditStep", "Edit"},
};

constexpr int PanelWidths[7] = {50, 80, 120, 120, 120, 120, 100};
constexpr int TreeNodeRole = Qt::UserRole;
constexpr int TreePanelWidth = 185;
constexpr int ChannelLeaves = 16;

QIcon Icon(const char* name)
{
    return QIcon(QStringLiteral(":/rk5100/%1.png").arg(QLatin1String(name)));
}

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, CommandTag tag, const char* icon)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setData(0, TreeNodeRole, tag);
    item->setIcon(0, Icon(icon));
    return item;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    MarkForm(this, "fMainFrm");
    connect(&Document(), &ImageDocument::historyChanged, this, &MainWindow::UpdateEditMenu);
    InitResources();
    setWindowIcon(Icon("app"));
    setWindowTitle(Title());

    BuildMenu();
    BuildToolBar();

    splitter_ = new QSplitter(Qt::Horizontal, this);
    QSplitter* splitter = splitter_;
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    BuildTree();
    splitter->addWidget(pTree_);
    mdi_ = new QMdiArea(splitter);
    mdi_->setObjectName(QStringLiteral("MdiClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::FollowActiveWindow);
    splitter->addWidget(mdi_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({TreePanelWidth, 1000});
    setCentralWidget(splitter);

    BuildStatusBar();
    BuildHiddenControls();
    FollowDocument();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &MainWindow::TimerTick);
    timer_->start();
    qApp->installEventFilter(this);  // the undo keys of text boxes (eventFilter)
}

MainWindow::~MainWindow()
{
    // The work area's windows go with the main window, after this destructor: what the work
    // area and the document say while they close reaches nobody, least of all this window,
    // which is no longer whole by then.
    disconnect(mdi_, nullptr, this, nullptr);
    disconnect(&Document(), nullptr, this, nullptr);
}

void MainWindow::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    std::vector<QMenu*> menus(MenuRows().size());  // by MenuId, the order of the menu rows
    for (const MenuRow& m : MenuRows()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        menu->menuAction()->setVisible(m.shown);
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
        menus.at(static_cast<std::size_t>(m.id)) = menu;
    }
    for (const CommandRow& c : CommandRows()) {
        QMenu* menu = menus.at(static_cast<std::size_t>(c.menu));
        if (c.separator != Separator::NoSeparator)
            menu->addSeparator()->setVisible(c.separator == Separator::SeparatorBefore);
        if (c.handler.kind == CommandKind::Exit) {
            // The files used last stand above Exit (shown once there are any).
            for (int i = 0; i < RecentFileCount; ++i) {
                auto* recent = new QAction(menu);
                recent->setVisible(false);
                connect(recent, &QAction::triggered, this, [this, i] {
                    if (static_cast<std::size_t>(i) < recent_.size())
                        OpenRecentFile(ToQ(recent_[static_cast<std::size_t>(i)]));
                });
                menu->addAction(recent);
                recentActions_.push_back(recent);
            }
            recentSeparator_ = menu->addSeparator();
            recentSeparator_->setVisible(false);
        }
        if (c.tag == CmdUndo)
            undoCaption_ = QString::fromUtf8(c.caption);
        if (c.tag == CmdRedo)
            redoCaption_ = QString::fromUtf8(c.caption);
        auto* action = new QAction(QString::fromUtf8(c.caption), menu);
        action->setObjectName(QString::fromLatin1(c.name));
        action->setShortcuts(CommandKeys(c));
        action->setVisible(c.shown);
        if (c.tag != CmdExit)
            SetCommandTag(action, c.tag);
        menu->addAction(action);
        switch (c.handler.kind) {
        case CommandKind::Exit: connect(action, &QAction::triggered, this, &QWidget::close); break;
        case CommandKind::Panel:
            // Its own handler: the check mark says whether the panel is shown.
            action->setCheckable(true);
            action->setChecked(true);
            connect(action, &QAction::triggered, this, [this, tag = c.tag](bool on) { ShowPanel(tag, on); });
            break;
        default: connect(action, &QAction::triggered, this, &MainWindow::ButtonClick);
        }
    }
}

void MainWindow::UpdateCommandStates()
{
    for (const CommandRow& c : CommandRows()) {
        if (!c.handler.applies)
            continue;
        if (auto* action = findChild<QAction*>(QString::fromLatin1(c.name)))
            action->setEnabled(c.handler.applies(*this));
    }
}

bool MainWindow::ChannelGridActive() const
{
    const QMdiSubWindow* sub = mdi_->currentSubWindow();
    const ChannelGridWindow* grid = ChannelGrid();
    return sub && grid && sub->widget() == grid;
}

// A text box being typed into keeps Ctrl+Z and the redo keys for its own typing, as it keeps the
// clipboard keys; a box with nothing of its own to undo or redo (a cell just opened after Tab)
// leaves them to the Edit menu, so the keys never do nothing at all.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // F1 from any window of the program: help at the section of the window the user works in.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents) && watched->isWidgetType()) {
        OpenHelpTopics(HelpSectionHere());
        return true;
    }
    if (event->type() != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
        line = spin->findChild<QLineEdit*>();
    if (!line || line->isReadOnly())
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const auto isKeyOf = [&](CommandTag tag) { return CommandKeys(*FindCommandRow(tag)).contains(pressed); };
    if ((isKeyOf(CmdUndo) && !line->isUndoAvailable()) || (isKeyOf(CmdRedo) && !line->isRedoAvailable())) {
        key->ignore();
        return true;  // not the box's: the menu's shortcut runs
    }
    return QMainWindow::eventFilter(watched, event);
}

// AddChild calls it for every child window.
void MainWindow::KeepMenuKeys(QMdiSubWindow* sub) const
{
    // The menu's keys work from every window of the program. A child window's own menu claims
    // some of them (its Close item takes Ctrl+W besides Ctrl+F4 on this desktop), and a key with
    // two owners does nothing at all; the child window gives them up.
    QMenu* menu = sub->systemMenu();
    if (!menu)
        return;
    QList<QKeySequence> menuKeys;
    for (const CommandRow& c : CommandRows())
        menuKeys.append(CommandKeys(c));
    for (QAction* action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        keys.removeIf([&](const QKeySequence& key) { return menuKeys.contains(key); });
        if (keys != action->shortcuts())
            action->setShortcuts(keys);
    }
}

void MainWindow::BuildToolBar()
{
    tbar_ = new QToolBar(this);
    tbar_->setObjectName(QStringLiteral("tbar"));
    tbar_->setMovable(false);
    tbar_->setFloatable(false);
    tbar_->setIconSize(QSize(24, 24));
    // The toolbar is shown and hidden only through the View menu, which keeps the check mark.
    tbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    tbar_->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, tbar_);
    for (const ToolEntry& e : ToolTable) {
        if (!e.name) {
            tbar_->addSeparator()->setVisible(e.shown);
            continue;
        }
        auto* button = new QToolButton(tbar_);
        button->setObjectName(QString::fromLatin1(e.name));
        button->setText(QString::fromUtf8(e.hint));
        button->setToolTip(QString::fromUtf8(e.hint));
        button->setIcon(Icon(e.icon));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        SetCommandTag(button, e.tag);
        connect(button, &QToolButton::clicked, this, &MainWindow::ButtonClick);
        tbar_->addWidget(button)->setVisible(e.shown);
    }
}

void MainWindow::BuildTree()
{
    pTree_ = new QWidget(this);
    pTree_->setObjectName(QStringLiteral("pTree"));
    pTree_->setMinimumWidth(120);
    auto* layout = new QVBoxLayout(pTree_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 1, 2, 1);
    top->addStretch(1);
    auto* hide = new QToolButton(pTree_);
    hide->setObjectName(QStringLiteral("TreeHide"));
    hide->setText(QStringLiteral("X"));
    hide->setAutoRaise(true);
    hide->setFixedSize(18, 18);
    connect(hide, &QToolButton::clicked, this, [this] {
        pTree_->hide();
        findChild<QAction*>(QStringLiteral("T4"))->setChecked(false);
    });
    top->addWidget(hide);
    layout->addLayout(top);

    tree_ = new QTreeWidget(pTree_);
    tree_->setObjectName(QStringLiteral("cxQX7415"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setExpandsOnDoubleClick(false);
    tree_->setIconSize(QSize(16, 16));
    // Long node texts get a scroll bar instead of being cut off.
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    layout->addWidget(tree_);

    auto* root = NewNode(nullptr, CmdTreeRoot, "radio");
    tree_->addTopLevelItem(root);
    NewNode(root, CmdRadioInfo, "info");
    auto* channels = NewNode(root, CmdChannelInfo, "grid");
    for (int i = 1; i <= ChannelLeaves; ++i)
        NewNode(channels, CmdChannelEdit, "channel");
    NewNode(root, CmdFunctionSetting, "function");
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { TreeDoubleClick(item); });
}

void MainWindow::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("MainBar"));
    for (int i = 0; i < 7; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setFixedWidth(PanelWidths[i]);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panels_[i]);
    }
    // The frame squeezes a status bar only to its own minimum width, which is none: the panels
    // would be pushed over one another in a narrow window. The window stays as wide as they are.
    bar->setMinimumWidth(bar->minimumSizeHint().width());
}

void MainWindow::BuildHiddenControls()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->hide();
    for (const HiddenLabel& l : HiddenLabels) {
        auto* label = new QLabel(QString::fromUtf8(l.caption), panel);
        label->setObjectName(QString::fromLatin1(l.name));
    }
    stModel_ = new QLabel(panel);
    stModel_->setObjectName(QStringLiteral("stModel"));
    stFreq_ = new QLabel(panel);
    stFreq_->setObjectName(QStringLiteral("stFreq"));
    cbCom_ = new QComboBox(panel);
    cbCom_->setObjectName(QStringLiteral("cbCom"));
    MarkNeverTranslate(cbCom_);
}

QString MainWindow::StatusText(int panel) const
{
    return panel >= 0 && panel < 7 ? panels_[panel]->text() : QString();
}

// ---- show step and close query

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        LoadShownValues();
    }
}

void MainWindow::LoadShownValues()
{
    ProgramData& all = AllData();
    mdi_->setBackground(QBrush(QPixmap(QStringLiteral(":/rk5100/pic.png"))));
    findChild<QAction*>(QStringLiteral("T1"))->setVisible(false);
    ApplyStartDefaults(App(), CurrentLocalTime());
    SettlePort();
    ParseBand(all.BandText, all.BandLow, all.BandHigh);
    fileName_.clear();
    recent_ = LoadRecentFiles(all.ConfigDir);
    UpdateRecentMenu();
    TranslateFrame();
    SetTreeTexts();
    UpdateStatus();
    ShowChannelGrid();
    RestoreLayout();
    Document().ReplaceImage(ImageOrigin::Loaded);  // undoing back to the first image clears Modified
    tree_->expandAll();
    tree_->setCurrentItem(tree_->topLevelItem(0));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!CommitPendingEdits() || Prompt(Msg::ExitProgram, PromptYesNo) != PromptYes || !AskSaveProgram()) {
        event->ignore();
        return;
    }
    event->accept();
    const bool layoutSaved = SaveWindowLayout(AllData().ConfigDir, CurrentLayout());
    CloseEditors();
    const bool recentSaved = SaveRecentFiles(AllData().ConfigDir, recent_);
    if (!SaveSysInfo(AllData(), App().Window) || !recentSaved || !layoutSaved)
        ShowError(HiddenLabelText(this, "lSysInfoError") + QStringLiteral("\n") +
                  ToQ(SysInfoPath(AllData())));
}

// ---- the layout kept between runs

namespace {

QRect ToQRect(const LayoutRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

LayoutRect ToLayoutRect(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

void MainWindow::ShowAsLaidOut()
{
    const WindowLayout layout = LoadWindowLayout(AllData().ConfigDir);
    const QScreen* screen =
        layout.geometry ? QGuiApplication::screenAt(ToQRect(*layout.geometry).center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without a window manager (a bare X server) maximising does nothing: the first start takes
    // the screen's size.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Never smaller than the window can be: Qt would grow it again past the area's edge.
    const QSize smallest = minimumSize().expandedTo(minimumSizeHint());
    const QRect wanted = layout.geometry ? ToQRect(*layout.geometry) : area;
    setGeometry(
        ToQRect(FitIntoArea(ToLayoutRect(wanted), ToLayoutRect(area), smallest.width(), smallest.height())));
    if (layout.maximized)
        showMaximized();
    else
        showNormal();
}

// The show step's part of the layout: panels, the tree's width, the editor windows.
void MainWindow::RestoreLayout()
{
    const WindowLayout layout = LoadWindowLayout(AllData().ConfigDir);
    if (layout.treeWidth)
        SetTreeWidth(*layout.treeWidth);
    ShowPanel(CmdTreeView, layout.treeView);
    ShowPanel(CmdToolbar, layout.toolbar);
    ShowPanel(CmdStatusBar, layout.statusBar);
    for (const int tag : layout.windows) {
        const CommandRow* row = FindCommandRow(tag);
        if (row && row->handler.kind == CommandKind::MdiChild)
            DispatchCommand(tag);
    }
}

WindowLayout MainWindow::CurrentLayout() const
{
    WindowLayout layout;
    layout.maximized = isMaximized();
    layout.geometry = ToLayoutRect(layout.maximized || isMinimized() ? normalGeometry() : geometry());
    // The tree keeps its width while hidden.
    const int treeWidth = !pTree_->isHidden() ? splitter_->sizes().value(0) : treeWidth_;
    if (treeWidth > 0)
        layout.treeWidth = treeWidth;
    const auto shown = [this](CommandTag tag) { return EditAction(tag)->isChecked(); };
    layout.treeView = shown(CmdTreeView);
    layout.toolbar = shown(CmdToolbar);
    layout.statusBar = shown(CmdStatusBar);
    for (const QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder))
        for (const auto& [tag, child] : children_)
            if (child && sub->widget() == child)
                layout.windows.push_back(tag);
    return layout;
}

// A View panel shown or hidden as its menu item does it, check mark included.
void MainWindow::ShowPanel(CommandTag tag, bool shown)
{
    const CommandRow* row = FindCommandRow(tag);
    EditAction(tag)->setChecked(shown);
    QWidget* panel = row->handler.panel(*this);
    // A hidden tree has no width in the splitter: it keeps the one it had when last shown, and
    // comes back with it.
    if (panel == pTree_ && !shown && !pTree_->isHidden())
        treeWidth_ = splitter_->sizes().value(0);
    panel->setVisible(shown);
    if (panel == pTree_ && shown && treeWidth_ > 0)
        SetTreeWidth(treeWidth_);
}

void MainWindow::SetTreeWidth(int width)
{
    QList<int> sizes = splitter_->sizes();
    if (sizes.size() != 2)
        return;
    treeWidth_ = std::max(pTree_->minimumWidth(), width);
    sizes[1] = std::max(0, sizes[0] + sizes[1] - treeWidth_);
    sizes[0] = treeWidth_;
    splitter_->setSizes(sizes);
}

// ---- commands

void MainWindow::ButtonClick()
{
    if (QObject* source = sender())
        DispatchCommand(CommandTagOf(source));
}

void MainWindow::TreeDoubleClick(QTreeWidgetItem* item)
{
    if (!item || item != tree_->currentItem() || !item->isSelected())
        return;
    const int tag = item->data(0, TreeNodeRole).toInt();
    if (tag == CmdChannelEdit && item->parent())
        Document().SetCurrentChannel(item->parent()->indexOfChild(item) + 1);
    DispatchCommand(tag);
}

void MainWindow::LeaveGridEditing()
{
    if (auto* grid = dynamic_cast<ChannelGridView*>(MdiChild(CmdChannelInfo)))
        grid->LeaveEditing();
}

bool MainWindow::CommitPendingEdits()
{
    bool accepted = true;
    for (const auto& [childTag, child] : children_)
        if (auto* view = dynamic_cast<PendingEditView*>(MdiChild(childTag)))
            accepted = view->CommitPendingEdit() && accepted;
    // A number box of a settings window takes a typed number when it is finished.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget()))
        spin->interpretText();
    return accepted;
}

void MainWindow::TranslateFrame()
{
    // The Undo and Redo items take their plain captions from the language file, and name their
    // steps again after it.
    EditAction(CmdUndo)->setText(undoCaption_);
    EditAction(CmdRedo)->setText(redoCaption_);
    TranslateWindow(this, true);
    undoCaption_ = EditAction(CmdUndo)->text();
    redoCaption_ = EditAction(CmdRedo)->text();
    UpdateEditMenu();
}

QAction* MainWindow::EditAction(CommandTag tag) const
{
    return findChild<QAction*>(QString::fromLatin1(FindCommandRow(tag)->name));
}

void MainWindow::DispatchCommand(int tag)
{
    const CommandRow* command = FindCommandRow(tag);
    if (command && command->handler.readsImage) {
        if (!CommitPendingEdits())
            return;  // the refusal said why; nothing is saved, sent or replaced
    } else {
        LeaveGridEditing();
    }
    if (!command)
        return;  // the tree's root, any other number: nothing
    switch (command->handler.kind) {
    case CommandKind::File:
    case CommandKind::Action: command->handler.run(*this); break;
    case CommandKind::MdiChild:
        // A window that shows one channel shows the current one each time its command comes.
        if (auto* editor = dynamic_cast<ChannelEditView*>(ShowMdiChild(tag)))
            editor->LoadChannel();
        break;
    case CommandKind::ModalDialog: RunModalWindow(*command); break;
    case CommandKind::Panel:  // View items and Exit have handlers of their own
    case CommandKind::Exit:
    case CommandKind::Idle: break;
    }
}

void MainWindow::RunModalWindow(const CommandRow& command)
{
    std::unique_ptr<QDialog> dialog(command.handler.makeDialog(this));
    if (dialog)
        ExecModal(*dialog);
}

void MainWindow::OpenHelpTopics(const QString& section)
{
    OpenHelp(this, HiddenLabelText(this, "lNoHelp"), section);
}

QString MainWindow::HelpSectionHere() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        focus = QApplication::activeWindow();
    // The frame of an MDI child (its title bar, or the area around it) stands for the window in it.
    const QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (sub && sub->widget() && (!focus || focus == mdi_ || mdi_->isAncestorOf(focus)) &&
        !sub->widget()->isAncestorOf(focus))
        focus = sub->widget();
    return HelpSectionOf(focus);
}

// ---- history of edits

void MainWindow::Undo()
{
    RecordPendingEdit();
    if (Document().Undo())
        UpdateStatus();
}

void MainWindow::Redo()
{
    RecordPendingEdit();
    if (Document().Redo())
        UpdateStatus();
}

// A change that a window stored without recording it yet (the password while its box still has
// the keyboard) becomes a step of its own, named for the window, before the history moves or the
// image counts as saved: undo then takes back neither more nor less than the user sees.
void MainWindow::RecordPendingEdit()
{
    const QMdiSubWindow* sub = mdi_->activeSubWindow();
    Document().RecordPendingEdit(sub && sub->widget() ? sub->widget()->windowTitle()
                                                      : HiddenLabelText(this, "lEditStep"));
}

void MainWindow::UpdateEditMenu()
{
    const ImageHistory& history = EditHistory();
    const auto show = [this](QAction* action, bool can, const std::string& step, const char* format,
                             const QString& plain) {
        action->setEnabled(can);
        action->setText(can ? HiddenLabelText(this, format).arg(QString::fromStdString(step)) : plain);
    };
    show(EditAction(CmdUndo), history.CanUndo(), history.UndoName(), "lUndoStep", undoCaption_);
    show(EditAction(CmdRedo), history.CanRedo(), history.RedoName(), "lRedoStep", redoCaption_);
}

// ---- refresh operations

void MainWindow::UpdateStatus()
{
    const ProgramData& all = AllData();
    const QDateTime now = QDateTime::currentDateTime();
    panels_[0]->clear();
    panels_[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    panels_[2]->setText(now.toString(QStringLiteral("HH:mm:ss")));
    panels_[4]->setText(ToQ(all.ModelName));
    panels_[5]->setText(ToQ(all.BandText));
    stModel_->setText(ToQ(all.ModelName));
    stFreq_->setText(ToQ(all.BandText));
    panels_[3]->setText(HiddenLabelText(this, "lCom") + ToQ(all.PortName));
    setWindowTitle(Title());
}

QString MainWindow::Title() const
{
    // "[*]" is where the title shows the mark of unsaved changes (FollowDocument).
    const QString title = ToQ(AllData().ProductTitle);
    return (fileName_.isEmpty() ? title : title + QStringLiteral(" [") + fileName_ + QStringLiteral("]")) +
        QStringLiteral("[*]");
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Closing a window of the work area whose buttons once sat in the menu bar makes Qt clear
    // the title's unsaved-changes mark; the mark says what the document holds.
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != Document().Modified())
        setWindowModified(Document().Modified());
}

void MainWindow::TimerTick()
{
    panels_[2]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void MainWindow::FollowDocument()
{
    const ImageDocument& document = Document();
    connect(&document, &ImageDocument::currentChannelChanged, this, &MainWindow::ShowCurrentChannelInTree);
    connect(&document, &ImageDocument::modifiedChanged, this, &MainWindow::setWindowModified);
}

void MainWindow::ShowCurrentChannelInTree(int channel)
{
    QTreeWidgetItem* channels = tree_->topLevelItem(0)->child(1);
    const int index = channel - 1;
    if (index >= 0 && index < channels->childCount())
        tree_->setCurrentItem(channels->child(index));
}

void MainWindow::ShowNewImage(ImageOrigin origin)
{
    CloseEditors();
    Document().ReplaceImage(origin);
    ShowChannelGrid();
}

void MainWindow::CloseEditors()
{
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->widget() && sub->widget() == MdiChild(CmdChannelInfo)) {
            // Destroyed at once, so that a new channel grid can be created straight away.
            delete sub;
            continue;
        }
        sub->close();
    }
}

ChannelGridWindow* MainWindow::ShowChannelGrid()
{
    return qobject_cast<ChannelGridWindow*>(ShowMdiChild(CmdChannelInfo));
}

ChannelGridWindow* MainWindow::ChannelGrid() const
{
    return qobject_cast<ChannelGridWindow*>(MdiChild(CmdChannelInfo));
}

void MainWindow::SetTreeTexts()
{
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    root->setText(0, ToQ(AllData().ProductTitle));
    root->child(0)->setText(0, HiddenLabelText(this, "Label1"));
    root->child(1)->setText(0, HiddenLabelText(this, "Label3"));
    root->child(2)->setText(0, HiddenLabelText(this, "Label6"));
    const QString prefix = HiddenLabelText(this, "Label5");
    QTreeWidgetItem* channels = root->child(1);
    for (int i = 0; i < channels->childCount(); ++i)
        channels->child(i)->setText(0, prefix + QStringLiteral(" ") + QString::number(i + 1));
    FitTreePanel();
}

void MainWindow::FitTreePanel()
{
    // Wide enough for the longest node text of the current language (at least the usual width),
    // so the texts are not cut off behind a scroll bar.
    tree_->expandAll();
    tree_->resizeColumnToContents(0);
    const int needed =
        tree_->columnWidth(0) + 2 * tree_->frameWidth() + tree_->verticalScrollBar()->sizeHint().width() + 4;
    QList<int> sizes = splitter_->sizes();
    const int width = std::max(TreePanelWidth, needed);
    if (sizes.size() == 2 && sizes[0] != width) {
        sizes[1] += sizes[0] - width;
        sizes[0] = width;
        splitter_->setSizes(sizes);
    }
}

}  // namespace rk
