/*
 * Shows the document's current channel with one control per field and writes the whole channel
 * back through Document().EditChannel after each accepted change. Frequency boxes decide whether
 * an edit happened by comparing their text with the text last loaded or committed into them
 * (ShownProperty). Tone boxes are read with ReadTone. Flags guard against re-entry: loading_ keeps
 * control changes made while loading from storing, ownEdit_ keeps the document's change signals
 * from reloading during this window's own edits, and closing_ stops all work once the window goes.
 * A refused value reloads the channel and sets refused_, which CommitPendingEdit reports.
 */
#include "gui/channels/channel_editor_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/channels/channel_record.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/tone_text.h"
#include "core/channels/value_reading.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/image_document.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "gui/channels/key_filter.h"
#include "gui/channels/tone_combo_box.h"
#include "gui/channels/tone_picker_dialog.h"

namespace rk {

namespace {

// The text a frequency box held when it was last loaded or committed: a change is a
// difference from it.
constexpr const char* ShownProperty = "rkShownText";

// The channel number box: a typed number outside 1 .. 16 is held to the nearest end instead of
// being refused ("20" becomes 16), and it takes effect when the typing is finished.
class ChannelSpinBox : public QSpinBox {
public:
    explicit ChannelSpinBox(QWidget* parent) : QSpinBox(parent)
    {
        setRange(1, ChannelRecord::Count);
        // With keyboard tracking off, valueChanged (and so ShowChannel) fires once the number is
        // confirmed or an arrow is used, not for every typed digit, so typing "12" does not pass
        // through channel 1.
        setKeyboardTracking(false);
    }

protected:
    QValidator::State validate(QString& input, int& pos) const override
    {
        const QValidator::State state = QSpinBox::validate(input, pos);
        if (state != QValidator::Invalid)
            return state;
        // A text the base validator rejects is looked at again: if it is made only of digits it
        // passes as Intermediate so fixup can hold it to the range, and any other character, a
        // sign included, stays refused.
        for (const QChar c : input)
            if (!c.isDigit())
                return QValidator::Invalid;
        return QValidator::Intermediate;  // digits out of range: fixup holds them to the range
    }

    void fixup(QString& input) const override
    {
        // fixup runs on a finished text that is still not Acceptable. "0" clamps to 1. A digit
        // string too long for toLongLong fails to convert and becomes the maximum. An empty text
        // is left as it is.
        bool ok = false;
        const long long v = input.toLongLong(&ok);
        if (ok)
            input = QString::number(std::clamp<long long>(v, minimum(), maximum()));
        else if (!input.isEmpty() &&
                 std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); }))
            input = QString::number(maximum());  // more digits than a number holds
    }
};

// A label; with `buddy`, the control it names (a screen reader reads the label for it).
QLabel* MakeLabel(const char* name, const char* caption, QWidget* parent, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

QCheckBox* MakeCheck(const char* name, const char* caption, QWidget* parent)
{
    auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QLineEdit* MakeFrequencyBox(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    new KeyFilter(edit, FrequencyUnit);
    return edit;
}

}  // namespace

ChannelEditorWindow::ChannelEditorWindow(QWidget* parent) : QWidget(parent)
{
    MarkForm(this, "fBInfoEdit");
    // The channel shown follows edits made elsewhere (the grid, the row tools, undo) and the
    // channel chosen in the grid or the tree; this window's own edits and choices need no reload.
    const ImageDocument& document = Document();
    // Only a change to the channel on show reloads the controls; changes to other channels leave
    // them alone.
    connect(&document, &ImageDocument::channelChanged, this, [this](int channel) {
        if (!ownEdit_ && channel == Document().CurrentChannel())
            LoadChannel();
    });
    const auto reload = [this] {
        if (!ownEdit_)
            LoadChannel();
    };
    connect(&document, &ImageDocument::currentChannelChanged, this, reload);
    connect(&document, &ImageDocument::channelListChanged, this, reload);
    connect(&document, &ImageDocument::imageReplaced, this, reload);
    setWindowTitle(QStringLiteral("Channel Edit"));

    cxChInfo_ = new QTabWidget(this);
    cxChInfo_->setObjectName(QStringLiteral("cxChInfo"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    cxChInfo_->addTab(page, QStringLiteral("Information"));

    sexd_ = new ChannelSpinBox(page);
    sexd_->setObjectName(QStringLiteral("sexd"));
    eRx_ = MakeFrequencyBox("eRx", page);
    eTX_ = MakeFrequencyBox("eTX", page);
    cbQT_ = new ToneComboBox(QStringLiteral("cbQT"), page);
    cbDQT_ = new ToneComboBox(QStringLiteral("cbDQT"), page);
    cbkz_ = new QComboBox(page);
    cbkz_->setObjectName(QStringLiteral("cbkz"));
    cbkz_->addItems({QStringLiteral("Wide"), QStringLiteral("Narrow")});
    cbfsgl_ = new QComboBox(page);
    cbfsgl_->setObjectName(QStringLiteral("cbfsgl"));
    cbfsgl_->addItems({QStringLiteral("Low"), QStringLiteral("High")});
    // A new window shows High power until LoadChannel sets the channel's value.
    cbfsgl_->setCurrentIndex(1);
    chsmtj_ = MakeCheck("chsmtj", "Scan Add", page);
    chfm_ = MakeCheck("chfm", "Busy Lock", page);
    chCp_ = MakeCheck("chCp", "Compander", page);
    chSr_ = MakeCheck("chSr", "Scrambler", page);
    chWp_ = MakeCheck("chWp", "Whisper", page);
    // The whisper box is hidden and left out of the layouts, but Values still reads its state.
    chWp_->hide();
    // The name of a step in the history of edits.
    lEditStep_ = MakeLabel("lEditStep", "Edit channel %1", this);
    lEditStep_->hide();
    btnClose_ = new QPushButton(QStringLiteral("&Close"), this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(MakeLabel("L1", "Channel No.", page, sexd_), 0, 0);
    grid->addWidget(sexd_, 0, 1);
    grid->addWidget(MakeLabel("L2", "RX Frequency[MHz]", page, eRx_), 1, 0);
    grid->addWidget(eRx_, 1, 1);
    grid->addWidget(MakeLabel("L3", "TX Frequency[MHz]", page, eTX_), 1, 3);
    grid->addWidget(eTX_, 1, 4);
    grid->addWidget(MakeLabel("L4", "QT/DQT Deconde", page, cbQT_), 2, 0);
    grid->addWidget(cbQT_, 2, 1);
    grid->addWidget(MakeLabel("L5", "QT/DQT Encode", page, cbDQT_), 2, 3);
    grid->addWidget(cbDQT_, 2, 4);
    grid->addWidget(MakeLabel("L6", "Wide/Narrow", page, cbkz_), 3, 0);
    grid->addWidget(cbkz_, 3, 1);
    grid->addWidget(MakeLabel("L7", "TX Power", page, cbfsgl_), 3, 3);
    grid->addWidget(cbfsgl_, 3, 4);
    // Column 2 holds no widget; its minimum width is the gap between the left label-and-control
    // pair and the right one.
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnMinimumWidth(1, 110);
    grid->setColumnMinimumWidth(4, 110);
    auto* checks = new QHBoxLayout;
    for (QCheckBox* check : {chsmtj_, chfm_, chCp_, chSr_})
        checks->addWidget(check);
    checks->addStretch(1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(grid);
    pageLayout->addSpacing(6);
    pageLayout->addLayout(checks);
    pageLayout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxChInfo_, 1);
    layout->addLayout(buttons);

    connect(sexd_, &QSpinBox::valueChanged, this, [this](int v) { ShowChannel(v); });
    connect(eRx_, &QLineEdit::editingFinished, this, [this] { eReceivePropertiesEditValueChanged(); });
    // editingFinished fires on Enter or on losing focus. If the box still has focus, the signal
    // came from Enter, and Enter moves on to the decode tone box.
    connect(eTX_, &QLineEdit::editingFinished, this,
            [this] { eSendPropertiesEditValueChanged(eTX_->hasFocus()); });
    for (ToneComboBox* box : {cbQT_, cbDQT_}) {
        connect(box, &ToneComboBox::committed, this, [this, box] { ToneBoxChanged(box); });
        connect(box, &ToneComboBox::doubleClicked, this, [this, box] { ToneBoxDblClick(box); });
    }
    // activated and clicked come only from the user, not from setCurrentIndex or setChecked in
    // LoadChannel, so loading never stores through these connections.
    for (QComboBox* box : {cbkz_, cbfsgl_})
        connect(box, &QComboBox::activated, this, [this] { StoreChannel(); });  // cbkzChange
    for (QCheckBox* check : {chsmtj_, chfm_, chCp_, chSr_})
        connect(check, &QCheckBox::clicked, this, [this] { StoreChannel(); });
    // Inside an MDI area it is the sub-window frame that closes; a top-level window closes itself.
    connect(btnClose_, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}

ChannelEditorWindow::~ChannelEditorWindow()
{
    // closing_ makes LoadChannel, StoreChannel and the change handlers return at once while the
    // child controls are destroyed, and blocking the four controls' signals keeps their handlers
    // from being reached at all.
    closing_ = true;
    for (QWidget* control : std::initializer_list<QWidget*>{cbQT_, cbDQT_, eRx_, eTX_})
        control->blockSignals(true);
}

void ChannelEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LoadShownValues();
}

void ChannelEditorWindow::closeEvent(QCloseEvent* event)
{
    // A value still being typed is stored before the window goes, as leaving the box would.
    CommitPendingEdit();
    // This flag is set only after the commit, because StoreChannel returns early while closing_ is
    // set and the pending value would not be stored.
    closing_ = true;
    QWidget::closeEvent(event);
}

bool ChannelEditorWindow::CommitPendingEdit()
{
    // The flag is reset first so that the result reflects only refusals made during this call.
    refused_ = false;
    // Only one frequency box is committed per call: a changed RX box takes priority, and a changed
    // TX box is handled only when RX is unchanged. Passing false for byEnter leaves the focus
    // where it is.
    if (FrequencyChanged(eRx_))
        eReceivePropertiesEditValueChanged();
    else if (FrequencyChanged(eTX_))
        eSendPropertiesEditValueChanged(false);
    for (ToneComboBox* box : {cbQT_, cbDQT_})
        box->CommitPending();
    // Returns true when nothing typed was refused. For example, a TX text that is no number
    // reloads the channel and makes this return false.
    return !refused_;
}

void ChannelEditorWindow::LoadShownValues()
{
    // The setup runs once per window, on the first show; later shows keep the controls as they
    // are.
    if (shown_)
        return;
    shown_ = true;
    // loading_ is set during the translation so that any control change it causes does not store
    // anything.
    loading_ = true;
    TranslateWindow(this, true);
    loading_ = false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The MDI frame is sized to the translated contents before it is placed at 20,20 in the
        // area.
        sub->adjustSize();
        sub->move(20, 20);
    } else if (isWindow()) {
        move(20, 20);
    }
    LoadChannel();
}

void ChannelEditorWindow::SetFrequencyText(QLineEdit* edit, const QString& text)
{
    // The shown property is set together with the text, so FrequencyChanged is false right after a
    // load or commit and a later editingFinished without typing stores nothing.
    edit->setText(text);
    edit->setProperty(ShownProperty, text);
}

void ChannelEditorWindow::SetTxText(const QString& text)
{
    // writingTx_ makes eSendPropertiesEditValueChanged return at once while the window writes the
    // TX box itself.
    writingTx_ = true;
    SetFrequencyText(eTX_, text);
    writingTx_ = false;
}

bool ChannelEditorWindow::FrequencyChanged(QLineEdit* edit) const
{
    // The raw, untrimmed text is compared, so a text that differs from the shown one only by
    // spaces counts as changed.
    return edit->text() != edit->property(ShownProperty).toString();
}

void ChannelEditorWindow::LoadChannel()
{
    if (closing_)
        return;
    loading_ = true;
    ProgramData& all = AllData();
    {
        // The blocker keeps setValue from emitting valueChanged, which would run ShowChannel and
        // load the channel a second time.
        const QSignalBlocker block(sexd_);
        sexd_->setValue(Document().CurrentChannel());
    }
    // An empty result means a blank channel: the fields are cleared and disabled, and only the RX
    // box and the channel number stay usable.
    const std::optional<Channel> ch = DecodeChannel(all, Document().CurrentChannel());
    if (ch) {
        EnableFields(true);
        SetFrequencyText(eRx_, ToQ(FormatFrequencyUnits(ch->rx)));
        cbQT_->SetToneText(ToQ(ShownToneText(ch->rxTone.Text(), ToStd(cbQT_->NoToneText()))));
        cbDQT_->SetToneText(ToQ(ShownToneText(ch->txTone.Text(), ToStd(cbDQT_->NoToneText()))));
        // Without a TX frequency the TX box is empty and the encode tone box shows no tone and is
        // disabled, so no encode tone can be typed or picked until TX is set.
        if (ch->tx) {
            SetTxText(ToQ(FormatFrequencyUnits(*ch->tx)));
            cbDQT_->setEnabled(true);
        } else {
            SetTxText(QString());
            cbDQT_->SetToneText(cbDQT_->NoToneText());
            cbDQT_->setEnabled(false);
        }
        // Index 1 is Narrow for bandwidth and High for power, in the item order added in the
        // constructor; any other value shows as index 0.
        cbkz_->setCurrentIndex(ch->bandwidth == Bandwidth::Narrow ? 1 : 0);
        cbfsgl_->setCurrentIndex(ch->power == Power::High ? 1 : 0);
        chsmtj_->setChecked(ch->scanAdd);
        chCp_->setChecked(ch->compander);
        chfm_->setChecked(ch->busyLock);
        chSr_->setChecked(ch->scrambler);
    } else {
        SetFrequencyText(eRx_, QString());
        EnableFields(false);
        ClearFields();
    }
    loading_ = false;
}

void ChannelEditorWindow::ClearFields()
{
    // Every field except power and whisper gets the value of an empty channel: no frequencies, no
    // tones, Wide, and all options off.
    SetFrequencyText(eRx_, QString());
    SetTxText(QString());
    cbQT_->SetToneText(cbQT_->NoToneText());
    cbDQT_->SetToneText(cbDQT_->NoToneText());
    cbkz_->setCurrentIndex(0);
    for (QCheckBox* check : {chfm_, chsmtj_, chCp_, chSr_})
        check->setChecked(false);
}

void ChannelEditorWindow::EnableFields(bool on)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{eTX_, cbQT_, cbDQT_, cbkz_, cbfsgl_, chsmtj_, chfm_, chCp_, chSr_})
        w->setEnabled(on);
}

ChannelEditorValues ChannelEditorWindow::Values() const
{
    ChannelEditorValues v;
    // Frequencies go into the values as trimmed text, not as numbers.
    v.rx = ToStd(eRx_->text().trimmed());
    v.tx = ToStd(eTX_->text().trimmed());
    // The no-tone item means no tone; a typed text not yet confirmed is taken as it will be
    // once confirmed. A tone the box shows as loaded is taken as it stands: a code the list
    // lacks (D280N, 25.0 from a radio) is the channel's own, not a typing mistake.
    // A typed text that is no tone leaves the channel's tone as it is.
    const Channel stored = DecodeChannel(AllData(), Document().CurrentChannel()).value_or(Channel{});
    const auto tone = [](const ToneComboBox* box, const std::string& storedTone) {
        const std::string noTone = ToStd(box->NoToneText());
        // A box that is not pending has a confirmed ToneText, which is turned back from its shown
        // form into a tone.
        if (!box->Pending())
            return ToneOfShownText(ToStd(box->ToneText()), noTone);
        return ReadTone(ToStd(box->currentText()), noTone, ListTextsOfEveryLanguage(AllData()))
            .value.value_or(storedTone);
    };
    v.rxTone = tone(cbQT_, stored.rxTone.Text());
    v.txTone = tone(cbDQT_, stored.txTone.Text());
    v.busyLockOn = chfm_->isChecked();
    // currentIndex is -1 when the box has no current item; max turns that into 0, the first item
    // (Wide, or Low for power).
    v.bandwidth = std::max(0, cbkz_->currentIndex());
    v.power = std::max(0, cbfsgl_->currentIndex());
    v.scanAddOn = chsmtj_->isChecked();
    v.companderOn = chCp_->isChecked();
    v.scramblerOn = chSr_->isChecked();
    v.whisperOn = chWp_->isChecked();
    return v;
}

void ChannelEditorWindow::StoreChannel()
{
    if (loading_ || closing_)
        return;
    const int channel = Document().CurrentChannel();
    // The values are read before the edit starts, so the edit lambda uses the controls as they
    // stood when the change was made.
    const ChannelEditorValues values = Values();
    // ownEdit_ keeps the channelChanged signal that this edit causes from reloading the window
    // during its own store.
    ownEdit_ = true;
    // The history step is named from lEditStep_'s text; for channel 3 the name is "Edit channel
    // 3".
    Document().EditChannel(channel, lEditStep_->text().arg(channel),
                           [&](ProgramData& all) { StoreEditedChannel(all, channel, values); });
    ownEdit_ = false;
}

void ChannelEditorWindow::ShowChannel(int value)
{
    if (closing_)
        return;
    // SetCurrentChannel's reload is suppressed and LoadChannel is called directly, so the controls
    // are loaded once, even when the number did not change the current channel.
    ownEdit_ = true;
    Document().SetCurrentChannel(value);
    ownEdit_ = false;
    LoadChannel();
}

void ChannelEditorWindow::eReceivePropertiesEditValueChanged()
{
    // Nothing happens when the text is what was last loaded or committed, so leaving the box
    // without typing stores nothing.
    if (loading_ || closing_ || !FrequencyChanged(eRx_))
        return;
    const QString text = eRx_->text().trimmed();
    // An emptied RX box stores the channel with an empty RX text, then blanks and disables the
    // other fields as for a blank channel.
    if (text.isEmpty()) {
        // The shown property is cleared before the store so that the box no longer counts as
        // changed.
        eRx_->setProperty(ShownProperty, QString());
        StoreChannel();
        ClearFields();
        EnableFields(false);
        return;
    }
    // EditorFrequencyEntry reads the text against the whole program data, and its prompts are
    // shown whether or not it yields an entry.
    const EditorFrequency entry = EditorFrequencyEntry(AllData(), ToStd(text));
    for (const Notice& m : entry.prompts)
        Prompt(m, PromptInfo);
    if (!entry.entry) {
        refused_ = true;
        LoadChannel();  // no number: nothing is stored, the box shows the channel again
        return;
    }
    // The box shows the entry's own text, which can differ from what was typed, and that text
    // becomes the shown text.
    SetFrequencyText(eRx_, ToQ(entry.entry->text));
    EnableFields(true);
    // The TX box takes the text TxTextAfterRx derives from the new RX and the current TX, but only
    // when that text differs; the single StoreChannel below then writes RX and TX together.
    if (const QString tx = ToQ(TxTextAfterRx(ToStd(eRx_->text()), ToStd(eTX_->text()))); tx != eTX_->text())
        SetTxText(tx);
    StoreChannel();
}

void ChannelEditorWindow::eSendPropertiesEditValueChanged(bool byEnter)
{
    if (loading_ || closing_ || writingTx_ || !FrequencyChanged(eTX_))
        return;
    const QString text = eTX_->text().trimmed();
    // An emptied TX box resets and disables the encode tone box, as LoadChannel does for a channel
    // without TX, and then stores.
    if (text.isEmpty()) {
        eTX_->setProperty(ShownProperty, QString());
        cbDQT_->SetToneText(cbDQT_->NoToneText());
        cbDQT_->setEnabled(false);
        StoreChannel();
        return;
    }
    const EditorFrequency entry = EditorFrequencyEntry(AllData(), ToStd(text));
    for (const Notice& m : entry.prompts)
        Prompt(m, PromptInfo);
    if (!entry.entry) {
        // A refused text sets refused_ and reloads the channel, which replaces the typed TX text
        // with the stored one.
        refused_ = true;
        LoadChannel();
        return;
    }
    SetTxText(ToQ(entry.entry->text));
    // Only Enter in the TX box moves the focus on to the decode tone box; a commit by leaving the
    // box or by CommitPendingEdit does not move the focus.
    if (byEnter)
        cbQT_->setFocus();
    cbDQT_->setEnabled(true);
    StoreChannel();
}

void ChannelEditorWindow::ToneBoxChanged(ToneComboBox* box)
{
    if (loading_ || closing_)
        return;
    const std::string noTone = ToStd(box->NoToneText());
    const ValueReading<std::string> tone =
        ReadTone(ToStd(box->currentText()), noTone, ListTextsOfEveryLanguage(AllData()));
    // A refused text stores nothing and sets refused_; cbQT_ is reset from the stored receive tone
    // and cbDQT_ from the stored transmit tone.
    if (tone.Refused()) {
        refused_ = true;
        // The box shows the channel's tone again before the box says why.
        const Channel ch = DecodeChannel(AllData(), Document().CurrentChannel()).value_or(Channel{});
        box->SetToneText(ToQ(ShownToneText((box == cbQT_ ? ch.rxTone : ch.txTone).Text(), noTone)));
        Prompt(*tone.refusal, PromptInfo);
        return;
    }
    // The box shows the tone as ShownToneText writes it, and the store then reads it back through
    // Values.
    box->SetToneText(ToQ(ShownToneText(*tone.value, noTone)));
    StoreChannel();
}

void ChannelEditorWindow::ToneBoxDblClick(ToneComboBox* box)
{
    // A disabled box, such as the encode tone box without TX or either box on a blank channel,
    // opens no picker.
    if (!box->isEnabled())
        return;
    TonePickerDialog picker(this);
    ExecModal(picker);
    // The picker runs modally, so the window may have closed meanwhile; an empty pick means
    // nothing was chosen.
    if (picker.PickedTone().isEmpty() || closing_)
        return;
    // The picked tone goes through ToneBoxChanged, so it is read, refused or stored exactly like a
    // typed one.
    box->SetToneText(picker.PickedTone());
    ToneBoxChanged(box);
}

}  // namespace rk
