#pragma once
// LinkRunner: one read from or write to the radio, wired to a real serial port and real timers.
// It owns the port (QtLinkPort), the timers (QtLinkScheduler) and the session (ReadSession or
// WriteSession) and turns what the session tells its window into Qt signals. The read and
// write dialogs drive it with their buttons; the command-line program runs it unattended.
//
// A dialog uses it like this (everything on the GUI thread):
//
//     runner = new LinkRunner(LinkRunner::Direction::Read, all, models, bands, this);
//     connect(runner, &LinkRunner::progress, ...);      // pBar->setMaximum / setValue
//     connect(runner, &LinkRunner::message, ...);       // PromptBox(kind); returns when closed
//     connect(runner, &LinkRunner::question, ...);      // write only: the Modforce question,
//                                                       //   answered with answerModforce()
//     connect(runner, &LinkRunner::okEnabled, ...);     // btnOk->setEnabled
//     connect(runner, &LinkRunner::closeRequested, ...);// close the dialog
//     runner->open();                                   // LoadShownValues
//     ... btnOk clicked:      runner->ok();
//     ... btnCancel / close:  runner->cancel();         // then read runner->succeeded()
//
// Rules:
//  - Connect the signals directly (the default on one thread). `message` and `question` may
//    show a modal box: the session holds back the events that arrive meanwhile and handles them
//    when the slot returns, so nothing the radio sends while a box is up is lost or handled
//    behind the user's back.
//  - Never delete the runner inside a slot of its own signals: call cancel() there and
//    deleteLater() (or delete it once the slot has returned).
//  - `all`, `models` and `bands` must outlive the runner. A read changes AllData only when it
//    completes (Image, model, band, Modified); a write stamps the ident block and the write
//    time into the image and sends it.
//  - The port is the one AllData.PortName names, through the COM map of SysInfo.Ini in
//    AllData.ConfigDir, unless setDevice() names a device directly.

#include <QEventLoop>
#include <QObject>

#include <memory>
#include <optional>
#include <string>

#include "core/catalog/models_and_bands.h"
#include "core/lang/messages.h"
#include "core/link/detect_session.h"
#include "core/link/link_listener.h"
#include "core/link/read_session.h"
#include "core/link/write_session.h"
#include "core/state/program_data.h"
#include "link_qt/qt_link_port.h"
#include "link_qt/qt_link_scheduler.h"

Q_DECLARE_METATYPE(rk::Msg)
Q_DECLARE_METATYPE(rk::LinkOutcome)

namespace rk {

class LinkRunner final : public QObject, private LinkListener {
    Q_OBJECT

public:
    // Detect: the probe of a port (handshake, ident request, end byte); it ends with Success
    // when a radio answered.
    enum class Direction { Read, Write, Detect };

    // `now` is the local time a write stamps into the image (tests give a fixed one).
    LinkRunner(Direction direction, ProgramData& all, const RadioModelList& models, const BandList& bands,
               QObject* parent = nullptr, WriteSession::Clock now = CurrentLocalTime);
    ~LinkRunner() override;

    // Open `path` instead of the device of PortName (a pseudo-terminal, a path from the
    // command line). Call before open().
    void setDevice(const std::string& path);

    // The dialog is shown: Ok disabled, and 50 ms later the port opens and Ok is enabled, or
    // LPortError is shown, finished(PortError) follows and closeRequested comes 300 ms later.
    void open();
    // The Ok button: starts the transfer (ignored while Ok is disabled).
    void ok();
    // Cancel, or the dialog closing: stops at once, sends nothing more, closes the port. Every
    // later call does nothing. Safe inside a slot of the runner's signals.
    void cancel();
    // The program itself is being stopped (Ctrl+C, a termination signal): the end byte when the
    // radio is in programming mode, then as cancel(); `interrupted` follows once the port is
    // closed. runUnattended then returns nothing.
    void interrupt();
    // The answer to the Modforce question (write only), during the `question` slot or later.
    void answerModforce(bool yes);

    // For programs without a window: open(), press Ok as soon as the port is open, answer the
    // Modforce question with `modforceYes`, and return how the attempt ended; nothing when
    // cancel() ended it first (from a slot or a timer). The signals are emitted as usual (their
    // slots should not block). Spins a local event loop; needs a QCoreApplication. Call cancel()
    // afterwards to close the port. Once per runner.
    std::optional<LinkOutcome> runUnattended(bool modforceYes);

    Direction direction() const { return direction_; }
    // A read completed and stored the image (read only; false for a write).
    bool succeeded() const;
    // What a completed read received: the radio's memory before any normalisation (read only).
    RadioBytes radioMemory() const { return read_ ? read_->radioMemory() : RadioBytes{}; }
    // The probe found a radio: its ident, and the model it names (nullptr for an unknown
    // ident); detect only.
    std::optional<std::string> detectedIdent() const
    {
        return detect_ ? detect_->radioIdent() : std::nullopt;
    }
    const RadioModel* detectedModel() const { return detect_ ? detect_->radioModel() : nullptr; }
    // A write sent blocks to the radio and has not completed since: the radio holds part of the
    // image (write only; false for a read). Stays so after cancel().
    bool writeIncomplete() const { return write_ && write_->radioIncomplete(); }
    // What the last Modforce question was about (write only): the radio's ident and model.
    std::optional<Notice> questionNotice() const { return write_ ? write_->questionNotice() : std::nullopt; }
    // The ident the radio reported to a write (write only; "" before it answered).
    std::string writtenIdent() const { return write_ ? write_->radioIdent() : std::string(); }
    // A read also takes a radio reporting `ident` (one the user accepted for a write, read
    // back to verify it). Read only; call before ok().
    void acceptIdent(const std::string& ident)
    {
        if (read_)
            read_->acceptIdent(ident);
    }
    // The last message of the table the session showed, if any.
    std::optional<Msg> lastMessage() const { return lastMessage_; }
    // The last message the session showed with its note (what the radio reported), if any.
    const std::optional<Notice>& lastNotice() const { return lastNotice_; }
    // The device the port was opened on or tried, and why that failed (for LPortError) or why
    // it was lost during the transfer.
    const std::string& portDevice() const { return port_.device(); }
    const PortFailure& portFailure() const { return port_.failure(); }
    // The port fails to open with `failure` (see QtLinkPort::failOpensWith). Call before open().
    void failOpensWith(PortFailure failure) { port_.failOpensWith(std::move(failure)); }
    // The device failed for good during the transfer (unplugged, vanished).
    bool portLost() const { return port_.lost(); }
    // Where the attempt is, or where it stopped (for the note after a failure message).
    const StopPoint& stopPoint() const { return session_->stopPoint(); }
    // The session itself: state(), okEnabled(), closed(), errorShown().
    const LinkSession& session() const { return *session_; }

signals:
    // The progress bar: value 0..maximum (the maximum is 44).
    void progress(int value, int maximum);
    // A message of the table, kind PromptInfo (ReadOk, WriteOk, ComError, ModError,
    // LPortError); lastNotice() holds it with its note meanwhile. Return when the user has
    // closed it.
    void message(rk::Msg id, int kind);
    // The Modforce question (write only); answer with answerModforce().
    void question(rk::Msg id);
    // Enable or disable the Ok button.
    void okEnabled(bool enabled);
    // CloseTime expired: close the dialog.
    void closeRequested();
    // The attempt is over (after its message, if any). A read may end with Success only once;
    // a write dialog may start another write with ok() after Success.
    void finished(rk::LinkOutcome outcome);
    // interrupt() has closed the port.
    void interrupted();

private:
    void linkProgress(int value, int maximum) override;
    void linkMessage(const Notice& notice, int kind) override;
    void linkQuestion(Msg id) override;
    void linkOkEnabled(bool enabled) override;
    void linkCloseRequested() override;
    void linkFinished(LinkOutcome outcome) override;

    Direction direction_;
    // Declared before the session: the session closes itself through them when destroyed.
    QtLinkPort port_;
    QtLinkScheduler scheduler_;
    std::unique_ptr<LinkSession> session_;
    ReadSession* read_ = nullptr;
    WriteSession* write_ = nullptr;
    DetectSession* detect_ = nullptr;
    std::optional<Msg> lastMessage_;
    std::optional<Notice> lastNotice_;
    QEventLoop* unattended_ = nullptr;  // the loop of runUnattended while it runs
};

}  // namespace rk
