#pragma once
// WriteRadioDialog: "Write data to radio". Ok checks the radio's model, stamps the write time into
// the image and sends it; after WriteOk the dialog stays open and Ok writes the next radio.
//
// Two tick boxes, remembered in the settings file, make a write something the user can trust:
//  - "Back up the radio first": Ok reads the radio first and keeps what it held in the backups
//    folder; a radio of another band than the data asks before anything is written, and a
//    backup that fails (the read, or saving the file) writes nothing.
//  - "Verify after writing": the radio is read back after the write and compared with what
//    was sent; WriteOk is shown only when it holds every byte, otherwise VerifyError names the
//    first radio address that differs and what it belongs to. A radio the user accepted for
//    the write (the Modforce question) is read back with the same acceptance.
//
// Whatever ends an attempt short of WriteOk (a refused radio, No to a question, a failed
// backup, a radio that fell silent or vanished), the dialog comes back ready for another try:
// the bar at 0, Ok enabled once the port is open again, no backup path of an earlier attempt,
// and the window says whether anything reached the radio.

#include <memory>

#include "gui/link/link_dialog.h"

class QCheckBox;
class QLabel;

namespace rk {

class WriteRadioDialog : public LinkDialog {
    Q_OBJECT

public:
    // `now`: the local time stamped into the image (tests give a fixed one).
    explicit WriteRadioDialog(QWidget* parent = nullptr, WriteSession::Clock now = CurrentLocalTime);
    ~WriteRadioDialog() override;

    // The file the last backup went to; empty when none was kept in this dialog.
    const QString& BackupPath() const { return backupPath_; }

protected:
    void OkClicked() override;
    bool ShowsMessage(Msg id) override;
    std::string MessageTail(Msg id) override;
    void RunnerFinished(LinkOutcome outcome) override;
    bool Busy() const override { return stage_ != Stage::Idle; }
    bool StaysAfterFailure() const override { return true; }

private:
    // Idle: the write runner waits for Ok (a plain write also runs in this stage).
    enum class Stage { Idle, Backup, Write, ReadBack };

    void RememberChecks();
    void BackedUp();
    void ReadBackDone();
    // Back to a write runner that waits for Ok.
    void BackToIdle(bool newRunner);
    // An attempt ended short of WriteOk.
    void Failed();
    // Says in the window what became of the radio ("" hides it).
    void ShowOutcome(const QString& text);
    void SetStage(Stage stage);

    QCheckBox* chBackup_ = nullptr;
    QCheckBox* chVerify_ = nullptr;
    QLabel* lbBackup_ = nullptr;   // the file the backup went to
    QLabel* lbOutcome_ = nullptr;  // what became of the radio after an attempt that ended short
    Stage stage_ = Stage::Idle;
    std::unique_ptr<ProgramData> readState_;  // what a backup or check read stores (never the data)
    QString backupPath_;
};

}  // namespace rk
