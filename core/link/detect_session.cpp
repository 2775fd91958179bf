#include "core/link/detect_session.h"

#include "core/catalog/catalog.h"

namespace rk {

using namespace link;

namespace {
// As the read: a fresh port with both buffers emptied. A silent port is given up as soon as
// HeadTime expires, so a probe of many ports stays short.
constexpr LinkSession::Rules DetectRules{ReadWaitSent, true, false, true};
// The band code in the ident block ('P', four ident characters, the band code).
constexpr int IdentBandByte = 5;
}  // namespace

DetectSession::DetectSession(LinkPort& port, LinkScheduler& scheduler, LinkListener& listener,
                             ProgramData& all, const RadioModelList& models, const BandList& bands)
    : LinkSession(port, scheduler, listener, all, models, bands, DetectRules)
{}

void DetectSession::handleOk()
{
    radioIdent_.reset();
    radioModel_ = nullptr;
    beginAttempt();
    startHandshake();
}

void DetectSession::checkIdent(const std::string& ident)
{
    radioIdent_ = ident;
    radioModel_ = models_.FindByIdent(ident);
    const RadioModel* byBand = ModelOfBandCode(models_, bands_, rxBuffer_[IdentBandByte]);
    if (radioModel_ && byBand && byBand->Ident == ident)
        radioModel_ = byBand;
    state_ = 0;
    // The radio is in programming mode: the end byte lets it go at once.
    expect(0);
    if (!sendByte(EndCommand))
        return sendFailed();
    waitSent([this] { finished(LinkOutcome::Success); });
}

void DetectSession::handleLineError()
{
    state_ = 0;
    stopGuards();
    fail(Msg::ComError, LinkOutcome::ComError, false);
}

}  // namespace rk
