#pragma once
// The write to the radio (the write dialog's protocol, without its window): handshake, ident
// check against the current model, the write time stamped, 46 blocks of 8 bytes.

#include <functional>
#include <optional>
#include <string>

#include "core/common/local_time.h"
#include "core/lang/notice.h"
#include "core/link/link_session.h"

namespace rk {

class WriteSession : public LinkSession {
public:
    using Clock = std::function<LocalDateTime()>;

    // port, scheduler, listener and the state must outlive the session. `now` gives the local
    // time stamped into the image before the data phase.
    WriteSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, ProgramData& all,
                 const RadioModelList& models, const BandList& bands, Clock now = CurrentLocalTime);

    // The answer to the Modforce question: Yes writes, No leaves the dialog idle with Ok
    // disabled. Ignored unless the question is open.
    void answerModforce(bool yes);
    bool awaitingAnswer() const { return awaitingAnswer_; }
    // What the last Modforce question was about: the ident the radio reported with the model it
    // names (or, for an ident no model has, the models the program takes).
    const std::optional<Notice>& questionNotice() const { return questionNotice_; }

    // Blocks of a write have gone to the radio since the last write that completed: the radio
    // holds part of the image, and only a complete write puts it right. A failure message
    // shown meanwhile, and a dialog closed meanwhile, must say so.
    bool radioIncomplete() const { return radioIncomplete_; }
    // The ident the radio of the last attempt reported; "" before one did.
    const std::string& radioIdent() const { return radioIdent_; }

private:
    void handleOk() override;
    void handleLineError() override;
    bool holdingReplies() const override { return awaitingAnswer_; }
    void checkIdent(const std::string& ident) override;
    void sendBlock(int address) override;
    void transferComplete() override;

    void go();

    Clock now_;
    bool awaitingAnswer_ = false;
    std::optional<Notice> questionNotice_;
    bool radioIncomplete_ = false;
    int blockCount_ = 0;
    std::string radioIdent_;
};

}  // namespace rk
