#include "core/link/read_session.h"

#include <algorithm>

#include "core/catalog/catalog.h"
#include "core/image/image.h"
#include "core/link/radio_notice.h"

namespace rk {

using namespace link;

namespace {
// Image offsets 16..431: 26 rows of 16 bytes from the read buffer (the tail beyond the 368
// bytes read is zero).
constexpr int StoredLength = 416;
constexpr int BandCodeInTransfer = ImageOffset::BandCode - ImageOffset::RadioMemory;
}  // namespace

ReadSession::ReadSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, TALL& all,
                         const TMacList& models, const TFrqList& bands)
    : LinkSession(port, scheduler, listener, ReadWaitSent), all_(all), models_(models), bands_(bands)
{}

void ReadSession::open()
{
    post([this] {
        succeeded_ = false;
        retryAllowed_ = true;
        setProgress(0);
        enableOk(false);
        port_.close();
        schedule(SettleDelayMs, [this] {
            if (!openPort(all_.PortName, true)) {
                fail(Msg::LPortError, LinkOutcome::PortError, true);
                return;
            }
            enableOk(true);
        });
    });
}

void ReadSession::handleOk()
{
    start();
}

// btnOkClick: also the restart after the first line error.
void ReadSession::start()
{
    succeeded_ = false;
    state_ = 0;
    errorShown_ = false;
    setProgress(0);
    enableOk(false);
    schedule(StartDelayMs, [this] {
        rxCount_ = 0;
        if (!flushBoth())
            return startFailed();
        schedule(SettleDelayMs, [this] {
            startTimer(LinkTimer::HeadTime);
            sendHandshake();
        });
    });
}

void ReadSession::handleReply()
{
    if (done_)
        return;
    switch (state_) {
    case 1: acceptHandshake(); break;
    case 2:
        stopTimer(LinkTimer::HeadTime);
        checkIdent();
        break;
    case 3: handleData(); break;
    default: break;
    }
}

void ReadSession::checkIdent()
{
    const std::string ident = replyIdent();
    if (models_.FindByIdent(ident)) {
        radioIdent_ = ident;
        state_ = 3;
        address_ = -8;
        dataCount_ = 0;
        sendAck();
        return;
    }
    // Idle from here: further bytes must not run the check (and send 0x45) again.
    expect(0);
    state_ = 0;
    sendByte(EndCommand);
    fail(UnknownRadioNotice(ident, models_), LinkOutcome::ModelError, false);
}

void ReadSession::handleData()
{
    if (!ackPending_) {
        // A block reply of at least 12 bytes: its bytes 4..11 are the data.
        stopTimer(LinkTimer::TryTime);
        if (dataCount_ + BlockSize <= TransferSize) {
            std::copy_n(rxBuffer_.begin() + BlockReplyData, BlockSize, readBuffer_.begin() + dataCount_);
            dataCount_ += BlockSize;
        }
        advanceProgress();
        sendAck();
        return;
    }
    if (rxBuffer_[0] != Ack)
        return;  // TryTime decides
    stopTimer(LinkTimer::TryTime);
    address_ += BlockSize;
    if (address_ == TransferSize)
        return finish();
    expect(BlockReplyLength);
    ackPending_ = false;
    const std::uint8_t request[4] = {ReadCommand, static_cast<std::uint8_t>(address_ / 256),
                                     static_cast<std::uint8_t>(address_ % 256), BlockSize};
    if (!send(request))
        return sendFailed();
    waitSent([this] { startTimer(LinkTimer::TryTime); });
}

void ReadSession::finish()
{
    expect(1);
    ackPending_ = false;
    if (!sendByte(EndCommand))
        return sendFailed();
    waitSent([this] { complete(); });
}

void ReadSession::complete()
{
    state_ = 0;
    setProgress(ProgressMaximum);
    // A band that no model offers cannot be made current: refuse the image rather than store
    // one that no model describes.
    if (!ModelOfBandCode(models_, bands_, readBuffer_[BandCodeInTransfer])) {
        fail(RadioBandNotice(readBuffer_[BandCodeInTransfer]), LinkOutcome::ModelError, false);
        return;
    }
    done_ = true;
    showMessage(Msg::ReadOk);
    if (closed())
        return;  // cancelled while the message was up: nothing is stored
    if (!storeImage()) {
        fail(RadioBandNotice(readBuffer_[BandCodeInTransfer]), LinkOutcome::ModelError, false);
        return;
    }
    all_.Modified = true;
    succeeded_ = true;
    startTimer(LinkTimer::CloseTime);
    finished(LinkOutcome::Success);
}

bool ReadSession::storeImage()
{
    const ImageBytes before = all_.Image;
    std::copy_n(readBuffer_.begin(), StoredLength, all_.Image.begin() + ImageOffset::RadioMemory);
    if (!ApplyBand(all_, models_, bands_, all_.Image[ImageOffset::BandCode], true)) {
        all_.Image = before;
        return false;
    }
    NormalizeImage(all_, bands_);
    return true;
}

void ReadSession::handleTimer(LinkTimer id)
{
    switch (id) {
    case LinkTimer::HeadTime:
        state_ = 0;
        if (!errorShown_)
            schedule(ComErrorDelayMs, [this] { fail(Msg::ComError, LinkOutcome::ComError, true); });
        break;
    case LinkTimer::TryTime:
        state_ = 0;
        fail(Msg::ComError, LinkOutcome::ComError, true);
        break;
    case LinkTimer::ReTime:
        enableOk(true);
        start();
        break;
    case LinkTimer::CloseTime: requestClose(); break;
    }
}

void ReadSession::handleLineError()
{
    if (done_)
        return;
    flushBoth();
    state_ = 0;
    // The line error decides how this attempt ends; the guards of the broken exchange must not.
    stopGuards();
    if (retryAllowed_) {
        errorShown_ = true;  // a restart is pending: no message for this attempt
        retryAllowed_ = false;
        startTimer(LinkTimer::ReTime);
    } else {
        startTimer(LinkTimer::TryTime);
    }
}

}  // namespace rk
