#include "gui/link/write_radio_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/backup_file.h"
#include "core/link/transfer_checks.h"
#include "core/print/report_rows.h"
#include "core/state/sys_info.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

struct HiddenLabel {
    const char* name;
    const char* caption;
};

// Texts of the checks that the message table has no key for.
constexpr HiddenLabel HiddenLabels[] = {
    {"lBackupFailed", "The backup read failed: nothing was written to the radio."},
    {"lBackupSaveFailed", "The backup could not be saved: nothing was written to the radio."},
    {"lReadBackFailed", "The data was written, but reading it back failed: the write is not verified."},
    {"lBackupFile", "Backup:"},
    {"lBandQuestion", "Write anyway? The radio then works in the band of the data."},
};

}  // namespace

WriteRadioDialog::WriteRadioDialog(QWidget* parent, WriteSession::Clock now)
    : LinkDialog(LinkRunner::Direction::Write, "fWriteRadio", QStringLiteral("Write data to radio"), parent,
                 std::move(now))
{
    const WriteChecks checks = LoadWriteChecks(AllData().ConfigDir);
    chBackup_ = new QCheckBox(QStringLiteral("Back up the radio first"), this);
    chBackup_->setObjectName(QStringLiteral("chBackup"));
    chBackup_->setChecked(checks.backupFirst);
    chVerify_ = new QCheckBox(QStringLiteral("Verify after writing"), this);
    chVerify_->setObjectName(QStringLiteral("chVerify"));
    chVerify_->setChecked(checks.verifyAfterWrite);
    lbBackup_ = new QLabel(this);
    lbBackup_->setObjectName(QStringLiteral("lbBackupPath"));
    MarkNeverTranslate(lbBackup_);
    lbBackup_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbBackup_->hide();
    lbOutcome_ = new QLabel(this);
    lbOutcome_->setObjectName(QStringLiteral("lbOutcome"));
    MarkNeverTranslate(lbOutcome_);
    lbOutcome_->hide();
    connect(chBackup_, &QCheckBox::toggled, this, &WriteRadioDialog::RememberChecks);
    connect(chVerify_, &QCheckBox::toggled, this, &WriteRadioDialog::RememberChecks);

    auto* hidden = new QWidget(this);
    hidden->hide();
    for (const HiddenLabel& label : HiddenLabels)
        new QLabel(QString::fromUtf8(label.caption), hidden);
    const QList<QLabel*> labels = hidden->findChildren<QLabel*>();
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->setObjectName(QString::fromLatin1(HiddenLabels[i].name));

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(1, chBackup_);
    layout->insertWidget(2, chVerify_);
    layout->insertWidget(3, lbBackup_);
    layout->insertWidget(4, lbOutcome_);
    // The dialog keeps to its contents: translated texts and the backup's name.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

WriteRadioDialog::~WriteRadioDialog() {}

void WriteRadioDialog::RememberChecks()
{
    // Kept at once: the next write, in this run or the next, starts with the same choice.
    SaveWriteChecks(AllData().ConfigDir, {chBackup_->isChecked(), chVerify_->isChecked()});
}

void WriteRadioDialog::SetStage(Stage stage)
{
    stage_ = stage;
    chBackup_->setEnabled(stage == Stage::Idle);
    chVerify_->setEnabled(stage == Stage::Idle);
}

void WriteRadioDialog::OkClicked()
{
    if (Busy() || !OkButton()->isEnabled())
        return;
    // A new attempt: what the last one left shown is no longer true of it.
    ShowOutcome({});
    backupPath_.clear();
    lbBackup_->hide();
    if (chBackup_->isChecked()) {
        SetStage(Stage::Backup);
        readState_ = std::make_unique<ProgramData>(AllData());
        StartRunner(LinkRunner::Direction::Read, *readState_, true);
        return;
    }
    if (chVerify_->isChecked())
        SetStage(Stage::Write);
    LinkDialog::OkClicked();
}

bool WriteRadioDialog::ShowsMessage(Msg id)
{
    switch (stage_) {
    case Stage::Backup:
    case Stage::ReadBack: return id != Msg::ReadOk;                           // a step, not the user's read
    case Stage::Write: return id != Msg::WriteOk || !chVerify_->isChecked();  // after the check
    case Stage::Idle: break;
    }
    return true;
}

std::string WriteRadioDialog::MessageTail(Msg id)
{
    if (stage_ == Stage::Backup)
        return ToStd(HiddenLabelText(this, "lBackupFailed"));
    if (stage_ == Stage::ReadBack)
        return ToStd(HiddenLabelText(this, "lReadBackFailed"));
    // A failure before the first block: the user must know the radio is as it was.
    if (id != Msg::WriteOk && !CurrentRunner().writeIncomplete())
        return Messages().Text(Note::NothingWritten);
    return {};
}

void WriteRadioDialog::RunnerFinished(LinkOutcome outcome)
{
    const bool success = outcome == LinkOutcome::Success;
    switch (stage_) {
    case Stage::Idle:
        if (!success)
            Failed();
        return;
    case Stage::Backup:
        if (!success)
            return Failed();  // its message said that nothing was written
        return BackedUp();
    case Stage::Write:
        if (!success)
            return Failed();
        if (!chVerify_->isChecked())
            return BackToIdle(false);  // the write runner waits for the next radio
        {
            // The radio the write was told to take is read back as it is.
            const std::string ident = CurrentRunner().writtenIdent();
            SetStage(Stage::ReadBack);
            readState_ = std::make_unique<ProgramData>(AllData());
            return StartRunner(LinkRunner::Direction::Read, *readState_, true, ident);
        }
    case Stage::ReadBack:
        if (success) {
            ReadBackDone();
            return BackToIdle(true);
        }
        return Failed();
    }
}

void WriteRadioDialog::BackedUp()
{
    const RadioBytes radio = CurrentRunner().radioMemory();
    const std::string dir = CurrentBackupsDir();
    std::string error;
    SavedBackup backup;
    if (MakeBackupsDir(dir, error)) {
        backup = SaveBackup(*readState_, radio, dir, CurrentLocalTime());
        error = backup.saved.ok() ? std::string() : backup.saved.detail;
    }
    if (!error.empty()) {
        PromptBox(ToQ(Messages().Confirmation),
                  HiddenLabelText(this, "lBackupSaveFailed") + QStringLiteral("\n") + ToQ(backup.path) +
                      QStringLiteral("\n") + ToQ(error),
                  PromptError);
        return BackToIdle(true);
    }
    backupPath_ = ToQ(backup.path);
    lbBackup_->setText(HiddenLabelText(this, "lBackupFile") + QLatin1Char(' ') +
                       QDir::toNativeSeparators(backupPath_));
    lbBackup_->setToolTip(QDir::toNativeSeparators(backupPath_));
    lbBackup_->show();

    // The radio's band is known now: a write must not turn it into a radio of another band
    // unless the user means it.
    // The question names both bands, and only a Yes given on purpose writes.
    if (const auto mismatch = BandMismatch(radio, AllData(), Bands(), Messages())) {
        const MessageTable& m = Messages();
        const QString text =
            ToQ(NoticeText(m, *mismatch)) + QStringLiteral("\n") + HiddenLabelText(this, "lBandQuestion");
        if (PromptBox(ToQ(m.Text(CaptionOf(mismatch->id))), text, PromptRiskyYesNo) != PromptYes) {
            ShowOutcome(ToQ(m.Text(Note::NothingWritten)));
            return BackToIdle(true);
        }
    }
    SetStage(Stage::Write);
    StartRunner(LinkRunner::Direction::Write, AllData(), true);
}

void WriteRadioDialog::ReadBackDone()
{
    const auto differences = CompareRadioMemory(BytesToSend(AllData()), CurrentRunner().radioMemory(), false);
    if (!differences.empty()) {
        // Named in the current language, as the windows name channel columns and settings.
        const IniFile languageFile = CurrentLanguageFile(AllData());
        Prompt(VerifyNotice(differences.front(), Messages(), &languageFile), PromptError);
        return;
    }
    PromptBox(ToQ(Messages().Text(Msg::Confirmation)),
              ToQ(Messages().Text(Msg::WriteOk) + "\n" + Messages().Text(Note::WriteVerified)), PromptInfo);
}

void WriteRadioDialog::Failed()
{
    // The window keeps saying what became of the radio once the message is gone.
    if (stage_ == Stage::ReadBack)
        ShowOutcome(HiddenLabelText(this, "lReadBackFailed"));
    else
        ShowOutcome(ToQ(Messages().Text(CurrentRunner().writeIncomplete() ? Note::WriteIncomplete
                                                                          : Note::NothingWritten)));
    SetStage(Stage::Idle);
    Recover();
}

void WriteRadioDialog::ShowOutcome(const QString& text)
{
    lbOutcome_->setText(text);
    lbOutcome_->setVisible(!text.isEmpty());
}

void WriteRadioDialog::BackToIdle(bool newRunner)
{
    // readState_ stays: the runner that read into it is freed later.
    SetStage(Stage::Idle);
    if (newRunner)
        StartRunner(LinkRunner::Direction::Write, AllData(), false);
    else
        OkButton()->setEnabled(CurrentRunner().session().okEnabled());
}

}  // namespace rk
