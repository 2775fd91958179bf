#pragma once
// LinkDialog: what the read and the write dialogs share - the progress bar pBar (maximum 44),
// btnOk and btnCancel, and a LinkRunner that does the protocol with its port and timers. The
// dialog only shows what the runner reports and hands it the buttons, so the window stays
// responsive during a transfer and Cancel works at any moment.
//
// Every way of closing the dialog (Cancel, Escape, the window's close button, the runner's own
// close request) cancels the runner first: nothing more is sent and the port is closed.
//
// Enter presses Ok whenever Ok is enabled, wherever the focus is (Cancel never takes Enter).
// A failed port names the port and its device and says why in the user's language; a radio of
// another model names the ident it reported; every failure says where the transfer stopped.
// A write that stops part-way says so: its failure message is followed by the WriteIncomplete
// note, and a write cancelled part-way shows that note when the dialog closes.

#include <QDialog>
#include <string>

#include "core/lang/messages.h"
#include "link_qt/link_runner.h"

class QProgressBar;
class QPushButton;

namespace rk {

class LinkDialog : public QDialog {
    Q_OBJECT

public:
    ~LinkDialog() override;

    // Open this device instead of the one PortName stands for (a pseudo-terminal). Call before
    // the dialog is shown.
    void SetDevice(const std::string& path);
    // The port fails to open with `failure`, as the system would refuse it (a lack of
    // permission cannot be staged where the tests run). Call before the dialog is shown.
    void FailOpensWith(PortFailure failure);

    // The user took the offer, after a port that could not be opened or a radio that never
    // answered, to look for the radio in the port dialog (with Detect) at once.
    bool PortDialogWanted() const { return portDialogWanted_; }

    QProgressBar* ProgressBar() const { return pBar_; }
    QPushButton* OkButton() const { return btnOk_; }
    const LinkRunner& Runner() const { return *runner_; }

    void done(int result) override;

protected:
    LinkDialog(LinkRunner::Direction direction, const char* formName, const QString& caption, QWidget* parent,
               WriteSession::Clock now = CurrentLocalTime);

    void showEvent(QShowEvent* event) override;

    // Replaces the runner by a new one on `state` (which must outlive it) and opens its port;
    // with pressOk its transfer starts as soon as the port is open. The old runner is cancelled
    // first: what it would still report is not shown. A read also takes a radio reporting
    // `acceptIdent` (the one a forced write was just told to accept).
    void StartRunner(LinkRunner::Direction direction, ProgramData& state, bool pressOk,
                     const std::string& acceptIdent = {});
    LinkRunner& CurrentRunner() { return *runner_; }

    // The Ok button: starts the runner's transfer (on a freshly opened port after Recover).
    virtual void OkClicked();
    // An attempt ended short of success: unless the dialog is closing, it is ready for another
    // one - the bar at 0 and Ok enabled; Ok then opens the port anew, so a cable plugged in
    // again (or a radio switched on) works without closing the window.
    void Recover();
    // Whether a message of the runner is shown (a step of a chain may keep its own to itself).
    virtual bool ShowsMessage(Msg) { return true; }
    // A line shown after a runner's message (and its notes), or nothing.
    virtual std::string MessageTail(Msg) { return {}; }
    // The runner's attempt is over; called once its signal has returned. By default a failure
    // recovers.
    virtual void RunnerFinished(LinkOutcome outcome);
    // A chain of transfers is going on: Ok stays disabled.
    virtual bool Busy() const { return false; }
    // Whether a failed attempt leaves the window open, ready for another, even where the
    // transfer itself would close it (the write window says there what became of the radio).
    virtual bool StaysAfterFailure() const { return false; }

private:
    void Attach(LinkRunner* runner);
    void LoadShownValues();
    void ShowMessage(Msg id, int kind);
    void AskQuestion(Msg id);
    void CloseTimeExpired();
    // The note that follows a message while the radio holds part of the image, else nothing.
    std::string IncompleteNote();
    // The port as the messages name it: "COM3 (/dev/ttyUSB0)", or the device given directly.
    std::string PortWhere() const;

    LinkRunner::Direction direction_;
    LinkRunner* runner_ = nullptr;  // a child: freed with the dialog, never inside its slots
    QProgressBar* pBar_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    std::string device_;  // SetDevice
    bool shown_ = false;
    bool incompleteTold_ = false;  // the user knows this attempt stopped part-way
    bool pressOnce_ = false;       // StartRunner(pressOk): Ok is pressed when the port is open
    bool portDialogWanted_ = false;
    bool reopenOnOk_ = false;  // Recover: Ok starts a runner on a fresh port
    WriteSession::Clock now_;
};

}  // namespace rk
