#pragma once
// The read from the radio (the read dialog's protocol, without its window): handshake, ident
// check, 46 blocks of 8 bytes, and the image stored when all of it has arrived.

#include <array>
#include <cstdint>
#include <string>

#include "core/app/all_data.h"
#include "core/catalog/mac_type.h"
#include "core/link/link_session.h"

namespace rk {

class ReadSession : public LinkSession {
public:
    // port, scheduler, listener and the state must outlive the session.
    ReadSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, TALL& all,
                const TMacList& models, const TFrqList& bands);

    // The dialog is shown (FormShow): progress 0 of 44, Ok disabled, and 50 ms later the port of
    // PortName is opened; then Ok is enabled. When it cannot be opened: LPortError, and 300 ms
    // later linkCloseRequested.
    void open();

    // The read completed: the image, model and band of the radio are current and Modified is
    // set. Until then Image, the current model and Modified are untouched.
    bool succeeded() const { return succeeded_; }
    // The ident the radio reported, once found in the catalogue.
    const std::string& radioIdent() const { return radioIdent_; }

private:
    void handleReply() override;
    void handleTimer(LinkTimer id) override;
    void handleLineError() override;
    void handleOk() override;

    void start();
    void checkIdent();
    void handleData();
    void finish();
    void complete();
    bool storeImage();

    TALL& all_;
    const TMacList& models_;
    const TFrqList& bands_;
    bool retryAllowed_ = false;
    bool succeeded_ = false;
    bool done_ = false;  // the image is stored; the dialog only waits to close
    int address_ = 0;
    int dataCount_ = 0;
    std::array<std::uint8_t, 432> readBuffer_{};
    std::string radioIdent_;
};

}  // namespace rk
