#include "gui/link/link_dialog.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/link/link_failure_note.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {
constexpr int ProgressMaximum = 44;
}

LinkDialog::LinkDialog(LinkRunner::Direction direction, const char* formName, const QString& caption,
                       QWidget* parent, WriteSession::Clock now)
    : QDialog(parent), direction_(direction), now_(now)
{
    MarkForm(this, formName);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    pBar_ = new QProgressBar(this);
    pBar_->setObjectName(QStringLiteral("pBar"));
    pBar_->setRange(0, ProgressMaximum);
    pBar_->setValue(0);
    pBar_->setMinimumWidth(320);

    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    btnOk_->setEnabled(false);  // until the port is open
    btnCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    // Cancel has the focus while Ok is still disabled; Enter must not close the dialog then,
    // but reach Ok, the default button, once it is enabled.
    btnCancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pBar_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    Attach(new LinkRunner(direction, AllData(), Models(), Bands(), this, std::move(now)));
    connect(btnOk_, &QPushButton::clicked, this, &LinkDialog::OkClicked);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void LinkDialog::Attach(LinkRunner* runner)
{
    runner_ = runner;
    pressOnce_ = false;
    // Only the current runner speaks to the window: one that was replaced may still have a
    // timer running until it is freed.
    auto current = [this, runner] { return runner_ == runner; };
    connect(runner, &LinkRunner::progress, this, [this, current](int value, int maximum) {
        if (!current())
            return;
        if (value == 0)
            incompleteTold_ = false;  // a new attempt
        pBar_->setMaximum(maximum);
        pBar_->setValue(value);
    });
    connect(runner, &LinkRunner::message, this, [this, current](Msg id, int kind) {
        if (current() && ShowsMessage(id))
            ShowMessage(id, kind);
    });
    connect(runner, &LinkRunner::question, this, [this, current](Msg id) {
        if (current())
            AskQuestion(id);
    });
    connect(runner, &LinkRunner::okEnabled, this, [this, current](bool enabled) {
        if (!current())
            return;
        if (enabled && pressOnce_) {
            // A step of a chain of transfers: it starts as soon as its port is open.
            pressOnce_ = false;
            btnOk_->setEnabled(false);
            runner_->ok();
            return;
        }
        btnOk_->setEnabled(enabled && !Busy());
    });
    connect(runner, &LinkRunner::closeRequested, this, [this, current] {
        // Only the window's own transfer closes it: a step of a chain (the backup or check read
        // of the write window) ends while the window goes on - with a question the user may
        // take their time over - and once the window is ready for another attempt, nothing
        // closes it.
        if (current() && !reopenOnOk_ && runner_->direction() == direction_)
            CloseTimeExpired();
    });
    connect(runner, &LinkRunner::finished, this, [this, current](LinkOutcome outcome) {
        if (!current())
            return;
        // Handled once the runner's own signal has returned: the handler may replace it.
        QTimer::singleShot(0, this, [this, runner = runner_, outcome] {
            if (runner_ == runner)
                RunnerFinished(outcome);
        });
    });
}

void LinkDialog::StartRunner(LinkRunner::Direction direction, ProgramData& state, bool pressOk,
                             const std::string& acceptIdent)
{
    LinkRunner* old = runner_;
    old->cancel();  // closes the port the new runner opens
    Attach(new LinkRunner(direction, state, Models(), Bands(), this, now_));
    old->deleteLater();
    if (!device_.empty())
        runner_->setDevice(device_);
    if (!acceptIdent.empty())
        runner_->acceptIdent(acceptIdent);
    pressOnce_ = pressOk;
    reopenOnOk_ = false;
    btnOk_->setEnabled(false);
    runner_->open();
}

void LinkDialog::OkClicked()
{
    if (reopenOnOk_)
        return StartRunner(direction_, AllData(), true);
    runner_->ok();
}

void LinkDialog::RunnerFinished(LinkOutcome outcome)
{
    if (outcome != LinkOutcome::Success)
        Recover();
}

void LinkDialog::Recover()
{
    // A failure of the dialog's own transfer that closes the window needs no fresh start.
    if (!isVisible() ||
        (!StaysAfterFailure() && runner_->direction() == direction_ && runner_->session().closing()))
        return;
    pBar_->setValue(0);
    reopenOnOk_ = true;
    btnOk_->setEnabled(!Busy());
}

LinkDialog::~LinkDialog() = default;

void LinkDialog::SetDevice(const std::string& path)
{
    device_ = path;
    runner_->setDevice(path);
}

void LinkDialog::FailOpensWith(PortFailure failure)
{
    runner_->failOpensWith(std::move(failure));
}

std::string LinkDialog::PortWhere() const
{
    if (!device_.empty())
        return device_;
    const std::string& device = runner_->portDevice();
    return device.empty() ? AllData().PortName : AllData().PortName + " (" + device + ")";
}

void LinkDialog::done(int result)
{
    // Closed in the middle of a write: the radio is left half-written, and no message said so.
    const std::string note = IncompleteNote();
    runner_->cancel();  // safe inside the runner's own slots
    if (!note.empty())
        PromptBox(ToQ(Messages().Text(Msg::Confirmation)), ToQ(note), PromptInfo, Severity::Warning);
    QDialog::done(result);
}

std::string LinkDialog::IncompleteNote()
{
    if (!runner_->writeIncomplete() || incompleteTold_)
        return {};
    incompleteTold_ = true;
    return Messages().Text(Note::WriteIncomplete);
}

void LinkDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        LoadShownValues();
    }
}

void LinkDialog::LoadShownValues()
{
    TranslateWindow(this, false);
    pBar_->setMaximum(ProgressMaximum);
    runner_->open();
}

void LinkDialog::ShowMessage(Msg id, int kind)
{
    const MessageTable& m = Messages();
    // The table's text alone does not say what the radio reported, which device failed and why
    // (a busy device, no permission for the serial group, a cable pulled), or how far the
    // transfer got.
    std::string text = m.Text(id);
    const std::string note = LinkFailureNote(m, id, runner_->lastNotice(), runner_->portFailure(),
                                             PortWhere(), runner_->stopPoint());
    if (!note.empty())
        text += "\n" + note;
    if (const std::string incomplete = IncompleteNote(); !incomplete.empty())
        text += "\n" + incomplete;
    if (const std::string tail = MessageTail(id); !tail.empty())
        text += "\n" + tail;
    // No port, or no radio behind it: the port dialog with Detect is where to look next.
    const LinkStep step = runner_->stopPoint().step;
    const bool nothingAnswered = id == Msg::LPortError ||
        (id == Msg::ComError && (step == LinkStep::Open || step == LinkStep::Handshake));
    if (!nothingAnswered) {
        PromptBox(ToQ(m.Text(CaptionOf(id))), ToQ(text), kind, SeverityOf(id));
        return;
    }
    text += "\n\n" + m.Text(Note::OfferPortDialog);
    if (PromptBox(ToQ(m.Text(CaptionOf(id))), ToQ(text), PromptYesNo, SeverityOf(id)) == PromptYes) {
        portDialogWanted_ = true;
        done(QDialog::Rejected);
    }
}

void LinkDialog::AskQuestion(Msg id)
{
    // Yes overwrites a radio of another kind: the question names the radio, and only a Yes given
    // on purpose writes.
    const MessageTable& m = Messages();
    std::string text = m.Text(id);
    if (const std::optional<Notice> about = runner_->questionNotice())
        text += "\n" + NoteText(m, *about);
    runner_->answerModforce(PromptBox(m.Text(CaptionOf(id)), text, PromptRiskyYesNo) == PromptYes);
}

void LinkDialog::CloseTimeExpired()
{
    if (isVisible())
        done(runner_->succeeded() ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace rk
