/*
 * Drives a write on top of LinkSession. Ok stamps the ident block and, after a pause, starts an
 * attempt with the handshake. checkIdent then writes, asks the Modforce question or refuses the
 * radio. go stamps the write time and starts the data phase, where sendBlock sends one block per
 * call until transferComplete. radioIncomplete_ is set from the first block sent until a write
 * completes.
 */
#include "core/link/write_session.h"

#include <algorithm>
#include <array>

#include "core/image/image.h"
#include "core/link/radio_notice.h"
#include "core/link/sent_image.h"

namespace rk {

using namespace link;

namespace {
// The write opens the port as it is (no close before, no flush after); when the radio falls
// silent in the data phase, Ok comes back so the same image can go again.
constexpr LinkSession::Rules WriteRules{WriteWaitSent, false, true};
}  // namespace

WriteSession::WriteSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener, ProgramData& all,
                           const RadioModelList& models, const BandList& bands, Clock now)
    : LinkSession(port, scheduler, listener, all, models, bands, WriteRules), now_(std::move(now))
{}

void WriteSession::handleOk()
{
    enableOk(false);  // no second start during the pause
    SetIdentBlock(all_, bands_);
    schedule(StartDelayMs, [this] {
        beginAttempt();
        startHandshake();
    });
}

void WriteSession::checkIdent(const std::string& ident)
{
    const RadioModel* radio = models_.FindByIdent(ident);
    radioIdent_ = ident;
    const std::string& currentIdent = all_.CurrentModel ? all_.CurrentModel->Ident : all_.ModelIdent;
    const int currentCount = all_.CurrentModel ? all_.CurrentModel->ChannelCount : all_.ChannelCount;

    // Example: a known radio whose ident equals the current model's ident writes at once. An
    // unknown ident, or a known model with the same channel count, is asked about. A known model
    // with another channel count is refused.
    if (radio && ident == currentIdent)
        return go();
    if (!radio || radio->ChannelCount == currentCount) {
        awaitingAnswer_ = true;
        questionNotice_ = radio ? OtherModelNotice(ident, *radio, all_) : UnknownRadioNotice(ident, models_);
        askQuestion(Msg::Modforce);
        return;
    }
    refuseRadio(OtherModelNotice(ident, *radio, all_));
}

void WriteSession::answerModforce(bool yes)
{
    // The answer is handled later through post, and is dropped when no question is open or when
    // state_ is no longer 2. A line error clears the open question, so a late answer after one
    // does nothing.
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
    blockCount_ = 0;
    beginDataPhase();
}

void WriteSession::sendBlock(int address)
{
    // The header carries `address`, while the eight data bytes come from the block position that
    // blockCount_ counts from zero, starting at go.
    std::array<std::uint8_t, 4 + BlockSize> block{WriteCommand, static_cast<std::uint8_t>(address / 256),
                                                  static_cast<std::uint8_t>(address % 256), BlockSize};
    const auto data = BlockToSend(all_, BlockSize * blockCount_);
    std::copy(data.begin(), data.end(), block.begin() + 4);
    ++blockCount_;
    radioIncomplete_ = true;  // even a send that fails half-way may have reached the radio
    exchange(block, 1, [this] { advanceProgress(); });
}

void WriteSession::transferComplete()
{
    state_ = 0;
    radioIncomplete_ = false;
    setProgress(ProgressMaximum);
    showMessage(Msg::WriteOk);
    setProgress(0);
    enableOk(true);
    finished(LinkOutcome::Success);
}

void WriteSession::handleLineError()
{
    state_ = 0;
    awaitingAnswer_ = false;
    stopGuards();
    fail(Msg::ComError, LinkOutcome::ComError, false);
}

}  // namespace rk
