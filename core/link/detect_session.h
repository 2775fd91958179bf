#pragma once
// The probe of a port for a radio: the handshake, the ident request, then at once the end byte,
// so a radio that answered leaves programming mode again. Nothing is read or written.

#include <optional>
#include <string>

#include "core/link/link_session.h"

namespace rk {

class DetectSession : public LinkSession {
public:
    // port, scheduler, listener and the state must outlive the session. Only PortName of `all`
    // is used.
    DetectSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, ProgramData& all,
                  const RadioModelList& models, const BandList& bands);

    // The probe ended with Success: the radio's model ident (bytes 1..4 of its ident block) and
    // the model it names, the band code of the ident block choosing between models that share
    // an ident; nullptr for an ident no model has.
    const std::optional<std::string>& radioIdent() const { return radioIdent_; }
    const RadioModel* radioModel() const { return radioModel_; }

private:
    void handleOk() override;
    void handleLineError() override;
    void checkIdent(const std::string& ident) override;
    void sendBlock(int) override {}
    void transferComplete() override {}

    std::optional<std::string> radioIdent_;
    const RadioModel* radioModel_ = nullptr;
};

}  // namespace rk
