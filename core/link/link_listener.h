#pragma once
// What a link session tells its window (or the command-line program).

#include "core/lang/notice.h"

namespace rk {

// How an attempt ended. Reported once per attempt, after its message (if any).
enum class LinkOutcome {
    Success,     // ReadOk / WriteOk was shown; a read has stored the image
    PortError,   // LPortError: the port could not be opened, or the transfer not started
    ComError,    // ComError: the radio did not answer, answered wrongly, or the line failed
    ModelError,  // ModError: the radio is of a model (or band) the program cannot take
    Declined,    // the user answered No to the Modforce question (write only)
};

class LinkListener {
public:
    virtual ~LinkListener() = default;

    // The progress bar: value 0..maximum (the maximum is always 44).
    virtual void linkProgress(int value, int maximum) = 0;
    // A message of the table (kind PromptInfo), with the note that says what the radio
    // reported when there is one. Return when the user has closed it: the session queues events
    // that arrive meanwhile and handles them afterwards.
    virtual void linkMessage(const Notice& notice, int kind) = 0;
    // The Modforce question (write only). Answer with WriteSession::answerModforce, during this
    // call or later.
    virtual void linkQuestion(Msg id) = 0;
    // Enable or disable the Ok button. ok() is ignored while Ok is disabled.
    virtual void linkOkEnabled(bool enabled) = 0;
    // CloseTime expired: close the dialog (and call close() on the session).
    virtual void linkCloseRequested() = 0;
    // The attempt is over; see LinkOutcome.
    virtual void linkFinished(LinkOutcome outcome) { (void)outcome; }
};

}  // namespace rk
