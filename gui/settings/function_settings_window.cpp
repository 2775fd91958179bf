/*
 * Builds the function-setting window from the FunctionSettings table: a check frame, a VOX group
 * and two columns of lists. Each control is named after its setting's control name, so
 * LoadSettings and StoreControls find it with findChild. When the program shows the window, it is
 * translated and loaded from the image under loading_, which stops the change signals that loading
 * fires from writing back. Each later user change calls StoreSettings, which writes every control
 * into the image as one named edit step of the image document. Panel1 is enabled to match the VOX
 * check box after every load and store.
 */
#include "gui/settings/function_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <span>

#include "core/settings/function_setting_rules.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/image_document.h"
#include "gui/base/qt_text.h"
#include "gui/base/settings_form.h"

namespace rk {

namespace {

// The labels of the two columns of lists, top to bottom; L9, L10 and L12 stay hidden.
constexpr std::string_view LeftColumn[] = {"L1", "L2", "L3", "L4", "L5"};
constexpr std::string_view RightColumn[] = {"L6", "L7", "L8", "L9", "L10", "L11", "L12", "L13"};

QString Name(std::string_view name)
{
    return ToQ(name);
}

const FunctionSetting& SettingOfLabel(std::string_view labelName)
{
    for (const FunctionSetting& s : FunctionSettings())
        if (s.labelName == labelName)
            return s;
    std::abort();  // the columns above name only labels of the table
}

}  // namespace

FunctionSettingsWindow::FunctionSettingsWindow(QWidget* parent) : QWidget(parent)
{
    MarkForm(this, "fBFunSet");
    // After an undo or a redo, or a new image, the window shows the image again.
    connect(&Document(), &ImageDocument::imageReplaced, this, &FunctionSettingsWindow::ShowSettings);
    setWindowTitle(ToQ(FunctionFormCaption));

    auto* top = new QHBoxLayout;
    top->addWidget(BuildCheckFrame(), 1);
    top->addWidget(BuildVoxGroup(), 1);

    // Each column is its own grid, so the hidden rows of one leave no gap in the other.
    auto* lists = new QHBoxLayout;
    lists->setSpacing(16);
    // Both columns use grid columns 0 and 1, and rows are counted per column: 5 rows on the left
    // and 8 on the right.
    for (const auto& labels :
         {std::span<const std::string_view>(LeftColumn), std::span<const std::string_view>(RightColumn)}) {
        auto* column = new QGridLayout;
        column->setHorizontalSpacing(10);
        column->setColumnStretch(1, 1);
        int row = 0;
        for (std::string_view label : labels)
            AddListRow(column, row++, 0, SettingOfLabel(label));
        // The stretch row below the last setting keeps the rows at the top when the other column
        // is taller.
        column->setRowStretch(row, 1);
        lists->addLayout(column);
    }

    // The OK callback stores with no changed control, so SettingCaption is empty and the step is
    // named by the window title alone.
    QHBoxLayout* buttons = OkCloseRow(this, [this] { StoreSettings(); });

    // The window opens with its first control ready for the keyboard.
    setFocusProxy(findChild<QCheckBox*>(QStringLiteral("cbBeepTone")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(lists);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

FunctionSettingsWindow::~FunctionSettingsWindow() {}

QWidget* FunctionSettingsWindow::BuildCheckFrame()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* column = new QVBoxLayout(frame);
    for (std::string_view name : {"cbBeepTone", "cbVolhigh", "cbVolLow"}) {
        // Dereferenced without a check: these three control names must be in the table.
        const FunctionSetting& s = *FindFunctionSetting(name);
        auto* check = new QCheckBox(ToQ(s.label), frame);
        check->setObjectName(Name(s.control));
        // The box is captured so that SettingChanged can name the edit step after it.
        connect(check, &QCheckBox::toggled, this, [this, check] { SettingChanged(check); });
        column->addWidget(check);
    }
    column->addStretch(1);
    return frame;
}

QWidget* FunctionSettingsWindow::BuildVoxGroup()
{
    auto* group = new QGroupBox(QStringLiteral("VOX"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    const FunctionSetting& fun = *FindFunctionSetting("chVoxFun");
    const FunctionSetting& gain = *FindFunctionSetting("seVoxLevel");
    const FunctionSetting& inhibit = *FindFunctionSetting("chVoxInhibit");

    chVoxFun_ = new QCheckBox(ToQ(fun.label), group);
    chVoxFun_->setObjectName(Name(fun.control));
    // VOX off: gain level and inhibit cannot be edited, but their bytes stay as they are.
    connect(chVoxFun_, &QCheckBox::toggled, this, [this](bool on) {
        Panel1_->setEnabled(on);
        SettingChanged(chVoxFun_);
    });

    Panel1_ = new QWidget(group);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* label8 = new QLabel(ToQ(gain.label), Panel1_);
    label8->setObjectName(Name(gain.labelName));
    seVoxLevel_ = new QSpinBox(Panel1_);
    seVoxLevel_->setObjectName(Name(gain.control));
    seVoxLevel_->setRange(VoxGainLevelMin, VoxGainLevelMax);
    label8->setBuddy(seVoxLevel_);
    connect(seVoxLevel_, &QSpinBox::valueChanged, this, [this] { SettingChanged(seVoxLevel_); });
    auto* chVoxInhibit = new QCheckBox(ToQ(inhibit.label), Panel1_);
    chVoxInhibit->setObjectName(Name(inhibit.control));
    connect(chVoxInhibit, &QCheckBox::toggled, this, [this, chVoxInhibit] { SettingChanged(chVoxInhibit); });

    auto* panel = new QGridLayout(Panel1_);
    panel->setContentsMargins(18, 0, 0, 0);
    panel->addWidget(label8, 0, 0);
    panel->addWidget(seVoxLevel_, 0, 1);
    panel->addWidget(chVoxInhibit, 1, 0, 1, 2);
    panel->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(chVoxFun_);
    layout->addWidget(Panel1_);
    layout->addStretch(1);
    return group;
}

void FunctionSettingsWindow::AddListRow(QGridLayout* grid, int row, int column, const FunctionSetting& s)
{
    auto* label = new QLabel(ToQ(s.label), this);
    label->setObjectName(Name(s.labelName));
    auto* box = new QComboBox(this);  // a fixed list: no free typing
    box->setObjectName(Name(s.control));
    box->setMinimumWidth(110);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // translated entries may be longer
    for (std::size_t i = 0; i < s.items.size(); ++i)
        box->addItem(ToQ(s.items[i]), static_cast<int>(i));
    // The setting decides how much of the list the language file may translate: every entry, no
    // entry, or only the first.
    switch (SettingListTranslation(s)) {
    case ListTranslation::AllEntries: break;
    case ListTranslation::NoEntry: MarkNeverTranslate(box); break;
    case ListTranslation::FirstEntryOnly: MarkFirstEntryOnly(box); break;
    }
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    // A hidden box never starts a store, but StoreControls still writes its current code with the
    // other controls.
    if (s.hidden) {  // hidden boxes have no change event
        label->hide();
        box->hide();
    } else {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { SettingChanged(box); });
    }
}

void FunctionSettingsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())  // restored by the window system: nothing to reload
        return;
    ShowSettings();
    // The window is placed in the MDI area only once, at the first show by the program.
    if (!placed_) {
        placed_ = true;
        PlaceInMdiArea(this);
    }
}

void FunctionSettingsWindow::ShowSettings()
{
    // While loading_ is true, the change signals fired by setting the controls reach
    // SettingChanged but store nothing.
    loading_ = true;
    TranslateWhenNeeded(this);
    LoadSettings();
    loading_ = false;
}

void FunctionSettingsWindow::SettingChanged(const QWidget* control)
{
    if (!loading_)
        StoreSettings(control);
}

QString FunctionSettingsWindow::SettingCaption(const QWidget* control) const
{
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->text();
    // A list or spin box is looked up in the table by its object name, then its label by
    // labelName. A null or unknown control gives an empty caption.
    const FunctionSetting* s = control ? FindFunctionSetting(ToStd(control->objectName())) : nullptr;
    const QLabel* label = s ? findChild<QLabel*>(Name(s->labelName)) : nullptr;
    return label ? label->text() : QString();
}

void FunctionSettingsWindow::LoadList(QComboBox* box, const FunctionSetting& s, int code)
{
    // An extra entry from an earlier load goes; a code without an entry gets one again.
    while (box->count() > static_cast<int>(s.items.size()))
        box->removeItem(box->count() - 1);
    if (const std::optional<int> entry = EntryOfCode(s, code)) {
        box->setCurrentIndex(*entry);
        return;
    }
    // The extra entry's data is the code itself, so a store without a new choice writes the same
    // code back.
    box->addItem(ToQ(UnlistedCodeText(code)), code);
    box->setCurrentIndex(box->count() - 1);
}

int FunctionSettingsWindow::ListCode(const QComboBox* box) const
{
    // A box with no current entry gives -1.
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

void FunctionSettingsWindow::LoadSettings()
{
    const ImageBytes& image = AllData().Image;
    // Controls are set in the table's load order, which may differ from the store order that
    // StoreControls uses.
    for (const FunctionSetting* s : FunctionSettingsLoadOrder()) {
        QWidget* w = findChild<QWidget*>(Name(s->control));
        switch (s->kind) {
        case SettingControl::List: LoadList(static_cast<QComboBox*>(w), *s, StoredCode(*s, image)); break;
        case SettingControl::Check: static_cast<QCheckBox*>(w)->setChecked(SettingTicked(*s, image)); break;
        case SettingControl::Spin:
            // The spin box shows the stored code plus VoxGainLevelMin: a stored code of 0 shows
            // VoxGainLevelMin.
            static_cast<QSpinBox*>(w)->setValue(StoredCode(*s, image) + VoxGainLevelMin);
            break;
        }
    }
    // Set directly, because chVoxFun_'s toggled handler fires only when the check state actually
    // changes.
    Panel1_->setEnabled(chVoxFun_->isChecked());
}

void FunctionSettingsWindow::StoreSettings(const QWidget* changed)
{
    // The step names the setting the user changed: "Function Setting: Squelch level".
    const QString caption = SettingCaption(changed);
    const QString step = caption.isEmpty() ? windowTitle() : windowTitle() + QStringLiteral(": ") + caption;
    // Every control is written in the one edit, not just the changed one, so the step holds each
    // setting's code as shown.
    Document().EditSettings(step, [this](ProgramData& all) { StoreControls(all); });
    Panel1_->setEnabled(chVoxFun_->isChecked());
}

void FunctionSettingsWindow::StoreControls(ProgramData& all) const
{
    for (const FunctionSetting* s : FunctionSettingsStoreOrder()) {
        const QWidget* w = findChild<QWidget*>(Name(s->control));
        int code = 0;
        switch (s->kind) {
        case SettingControl::List: code = ListCode(static_cast<const QComboBox*>(w)); break;
        case SettingControl::Check: code = static_cast<const QCheckBox*>(w)->isChecked() ? 1 : 0; break;
        // The reverse of the load offset: a shown value of VoxGainLevelMin + 3 is stored as 3.
        case SettingControl::Spin: code = static_cast<const QSpinBox*>(w)->value() - VoxGainLevelMin; break;
        }
        // Hidden lists are written too, with the code of their current entry, such as an extra
        // entry kept from the load.
        StoreSettingCode(all.Image, *s, code);
    }
}

}  // namespace rk
