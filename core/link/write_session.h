#pragma once
// The write to the radio (the write dialog's protocol, without its window): handshake, ident
// check against the current model, the write time stamped, 46 blocks of 8 bytes.

#include <functional>
#include <string>

#include "core/app/all_data.h"
#include "core/catalog/mac_type.h"
#include "core/common/local_time.h"
#include "core/link/link_session.h"

namespace rk {

class WriteSession : public LinkSession {
public:
    using Clock = std::function<LocalDateTime()>;

    // port, scheduler, listener and the state must outlive the session. `now` gives the local
    // time stamped into the image before the data phase.
    WriteSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, TALL& all,
                 const TMacList& models, const TFrqList& bands, Clock now = CurrentLocalTime);

    // The dialog is shown (FormShow): progress 0 of 44, Ok disabled, and 50 ms later the port of
    // PortName is opened; then Ok is enabled. When it cannot be opened: LPortError, and 300 ms
    // later linkCloseRequested.
    void open();

    // The answer to the Modforce question: Yes writes, No leaves the dialog idle with Ok
    // disabled. Ignored unless the question is open.
    void answerModforce(bool yes);
    bool awaitingAnswer() const { return awaitingAnswer_; }

    // Blocks of a write have gone to the radio since the last write that completed: the radio
    // holds part of the image, and only a complete write puts it right. A failure message
    // shown meanwhile, and a dialog closed meanwhile, must say so.
    bool radioIncomplete() const { return radioIncomplete_; }

private:
    void handleReply() override;
    void handleTimer(LinkTimer id) override;
    void handleLineError() override;
    void handleOk() override;

    void start();
    void checkIdent();
    void go();
    void handleData();
    void finish();

    TALL& all_;
    const TMacList& models_;
    const TFrqList& bands_;
    Clock now_;
    bool awaitingAnswer_ = false;
    bool radioIncomplete_ = false;
    int address_ = 0;
    int blockCount_ = 0;
};

}  // namespace rk
