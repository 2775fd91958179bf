#pragma once
// The read from the radio (the read dialog's protocol, without its window): handshake, ident
// check, 46 blocks of 8 bytes, and the image stored when all of it has arrived.

#include <array>
#include <cstdint>
#include <string>

#include "core/link/link_session.h"
#include "core/link/sent_image.h"

namespace rk {

class ReadSession : public LinkSession {
public:
    // port, scheduler, listener and the state must outlive the session.
    ReadSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, ProgramData& all,
                const RadioModelList& models, const BandList& bands);

    // The read completed: the image, model and band of the radio are current and Modified is
    // set. Until then Image, the current model and Modified are untouched.
    bool succeeded() const { return succeeded_; }
    // The radio's memory as it arrived (radio addresses 0..367, before any normalisation);
    // complete once succeeded().
    RadioBytes radioMemory() const;
    // The ident the radio reported, once found in the catalogue.
    const std::string& radioIdent() const { return radioIdent_; }
    // Also take a radio reporting `ident` though the catalogue does not know it: the user has
    // just accepted that radio for a write, and reading it back must not refuse it.
    void acceptIdent(std::string ident) { acceptedIdent_ = std::move(ident); }

private:
    void handleOk() override;
    void handleLineError() override;
    void opening() override;
    bool holdingReplies() const override { return done_; }
    void checkIdent(const std::string& ident) override;
    void sendBlock(int address) override;
    void blockDataArrived() override;
    void transferComplete() override;
    void retryTimeExpired() override;

    void start();
    bool storeImage();

    bool retryAllowed_ = false;
    bool succeeded_ = false;
    bool done_ = false;  // the image is stored; the dialog only waits to close
    int dataCount_ = 0;
    std::array<std::uint8_t, 432> readBuffer_{};
    std::string radioIdent_;
    std::string acceptedIdent_;
};

}  // namespace rk
