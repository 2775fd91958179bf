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
// The read closes the port before opening it and empties both buffers after; the radio's
// silence in the data phase ends the dialog.
constexpr LinkSession::Rules ReadRules{ReadWaitSent, true, false};
}  // namespace

ReadSession::ReadSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, ProgramData& all,
                         const RadioModelList& models, const BandList& bands)
    : LinkSession(port, scheduler, listener, all, models, bands, ReadRules)
{}

RadioBytes ReadSession::radioMemory() const
{
    RadioBytes bytes{};
    std::copy_n(readBuffer_.begin(), TransferSize, bytes.begin());
    return bytes;
}

void ReadSession::opening()
{
    succeeded_ = false;
    retryAllowed_ = true;
}

void ReadSession::handleOk()
{
    start();
}

// ApplyChosenLanguage: also the restart after the first line error.
void ReadSession::start()
{
    succeeded_ = false;
    beginAttempt();
    schedule(StartDelayMs, [this] { startHandshake(); });
}

void ReadSession::retryTimeExpired()
{
    enableOk(true);
    start();
}

void ReadSession::checkIdent(const std::string& ident)
{
    if (models_.FindByIdent(ident) || (!acceptedIdent_.empty() && ident == acceptedIdent_)) {
        radioIdent_ = ident;
        dataCount_ = 0;
        beginDataPhase();
        return;
    }
    // The radio is in programming mode: the end byte lets it go.
    expect(0);
    sendByte(EndCommand);
    refuseRadio(UnknownRadioNotice(ident, models_));
}

void ReadSession::sendBlock(int address)
{
    ackPending_ = false;
    const std::uint8_t request[4] = {ReadCommand, static_cast<std::uint8_t>(address / 256),
                                     static_cast<std::uint8_t>(address % 256), BlockSize};
    exchange(request, BlockReplyLength);
}

void ReadSession::blockDataArrived()
{
    // A block reply of at least 12 bytes: its bytes 4..11 are the data.
    stopTimer(LinkTimer::TryTime);
    if (dataCount_ + BlockSize <= TransferSize) {
        std::copy_n(rxBuffer_.begin() + BlockReplyData, BlockSize, readBuffer_.begin() + dataCount_);
        dataCount_ += BlockSize;
    }
    advanceProgress();
    sendAck();
}

void ReadSession::transferComplete()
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
