/*
 * Turns a StopPoint into the user's message: the step picks the text, which is filled with the
 * blocks done, the block count and the block's radio address.
 */
#include "core/link/stop_point.h"

#include "core/image/radio_address.h"
#include "core/link/link_protocol.h"

namespace rk {

namespace {

Note NoteOf(LinkStep step)
{
    switch (step) {
    case LinkStep::Open: return Note::StoppedOpening;
    case LinkStep::Handshake: return Note::StoppedHandshake;
    case LinkStep::Ident: return Note::StoppedIdent;
    case LinkStep::Block: return Note::StoppedBlock;
    }
    // A value outside the four steps reads as a block stop.
    return Note::StoppedBlock;
}

}  // namespace

std::string StopPointNote(const MessageTable& messages, const StopPoint& stop)
{
    return FillNote(
        messages.Text(NoteOf(stop.step)),
        {std::to_string(stop.blocksDone), std::to_string(link::BlockCount), RadioAddressText(stop.address)});
}

}  // namespace rk
