#include "core/link/write_session.h"

#include <algorithm>
#include <array>

#include "core/image/image.h"
#include "core/link/radio_notice.h"

namespace rk {

using namespace link;

namespace {
constexpr int PasswordSlotAddress = ImageOffset::PasswordSlot - ImageOffset::RadioMemory;
}

WriteSession::WriteSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, TALL& all,
                           const TMacList& models, const TFrqList& bands, Clock now)
    : LinkSession(port, scheduler, listener, WriteWaitSent),
      all_(all),
      models_(models),
      bands_(bands),
      now_(std::move(now))
{}

void WriteSession::open()
{
    post([this] {
        setProgress(0);
        enableOk(false);
        schedule(SettleDelayMs, [this] {
            // Unlike the read, no close before and no flush after.
            if (!openPort(all_.PortName, false)) {
                fail(Msg::LPortError, LinkOutcome::PortError, true);
                return;
            }
            enableOk(true);
        });
    });
}

void WriteSession::handleOk()
{
    enableOk(false);  // no second start during the pause
    SetIdentBlock(all_, bands_);
    schedule(StartDelayMs, [this] { start(); });
}

void WriteSession::start()
{
    state_ = 0;
    errorShown_ = false;
    setProgress(0);
    if (!flushBoth())
        return startFailed();
    enableOk(false);
    rxCount_ = 0;
    schedule(SettleDelayMs, [this] {
        startTimer(LinkTimer::HeadTime);
        sendHandshake();
    });
}

void WriteSession::handleReply()
{
    if (awaitingAnswer_)
        return;  // bytes during the question are not a second ident block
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

void WriteSession::checkIdent()
{
    const std::string ident = replyIdent();
    const TMacType* radio = models_.FindByIdent(ident);
    const std::string& currentIdent = all_.CurrentModel ? all_.CurrentModel->Ident : all_.ModelIdent;
    const int currentCount = all_.CurrentModel ? all_.CurrentModel->ChannelCount : all_.ChannelCount;

    if (radio && ident == currentIdent)
        return go();
    if (!radio || radio->ChannelCount == currentCount) {
        awaitingAnswer_ = true;
        askQuestion(Msg::Modforce);
        return;
    }
    // Idle from here: further bytes must not run the check again.
    state_ = 0;
    fail(OtherModelNotice(ident, *radio, all_), LinkOutcome::ModelError, false);
}

void WriteSession::answerModforce(bool yes)
{
    post([this, yes] {
        if (!awaitingAnswer_)
            return;
        awaitingAnswer_ = false;
        if (state_ != 2)
            return;
        if (yes)
            return go();
        state_ = 0;
        finished(LinkOutcome::Declined);
    });
}

void WriteSession::go()
{
    EncodeWriteTime(all_.Image.data() + ImageOffset::WriteTime, FormatYmdHms(now_()));
    state_ = 3;
    address_ = -8;
    blockCount_ = 0;
    sendAck();
}

void WriteSession::handleData()
{
    if (rxBuffer_[0] != Ack)
        return;  // TryTime decides
    stopTimer(LinkTimer::TryTime);
    address_ += BlockSize;
    if (address_ == TransferSize)
        return finish();

    std::array<std::uint8_t, 4 + BlockSize> block{WriteCommand, static_cast<std::uint8_t>(address_ / 256),
                                                  static_cast<std::uint8_t>(address_ % 256), BlockSize};
    if (all_.NewPasswordOn && address_ == PasswordSlotAddress) {
        const auto scrambled = ScramblePassword(all_.Image.data() + ImageOffset::NewPassword);
        std::copy(scrambled.begin(), scrambled.end(), block.begin() + 4);
    } else {
        std::copy_n(all_.Image.begin() + ImageOffset::RadioMemory + BlockSize * blockCount_, BlockSize,
                    block.begin() + 4);
    }
    ++blockCount_;
    expect(1);
    radioIncomplete_ = true;  // even a send that fails half-way may have reached the radio
    if (!send(block))
        return sendFailed();
    waitSent([this] {
        startTimer(LinkTimer::TryTime);
        advanceProgress();
    });
}

void WriteSession::finish()
{
    expect(1);
    if (!sendByte(EndCommand))
        return sendFailed();
    waitSent([this] {
        state_ = 0;
        radioIncomplete_ = false;
        setProgress(ProgressMaximum);
        showMessage(Msg::WriteOk);
        setProgress(0);
        enableOk(true);
        finished(LinkOutcome::Success);
    });
}

void WriteSession::handleTimer(LinkTimer id)
{
    switch (id) {
    case LinkTimer::HeadTime:
        state_ = 0;
        if (!errorShown_)
            schedule(ComErrorDelayMs, [this] { fail(Msg::ComError, LinkOutcome::ComError, true); });
        break;
    case LinkTimer::TryTime:
        state_ = 0;
        if (!errorShown_) {
            enableOk(true);
            fail(Msg::ComError, LinkOutcome::ComError, true);
        }
        break;
    case LinkTimer::CloseTime: requestClose(); break;
    case LinkTimer::ReTime: break;  // the write has no automatic restart
    }
}

void WriteSession::handleLineError()
{
    state_ = 0;
    awaitingAnswer_ = false;
    stopGuards();
    fail(Msg::ComError, LinkOutcome::ComError, false);
}

}  // namespace rk
