/*
 * Builds one session for the chosen direction and keeps a typed pointer to it for the queries of
 * that direction. The session is registered with the port and the scheduler. The session's
 * listener callbacks become Qt signals, and the last message is recorded along the way.
 * runUnattended drives a local event loop that presses Ok and answers the question through those
 * same signals.
 */
#include "link_qt/link_runner.h"

namespace rk {

LinkRunner::LinkRunner(Direction direction, ProgramData& all, const RadioModelList& models,
                       const BandList& bands, QObject* parent, WriteSession::Clock now)
    : QObject(parent), direction_(direction), port_(all.ConfigDir)
{
    // LinkListener is a private base, so the conversion to it is possible only inside the class.
    LinkListener& listener = *this;
    if (direction == Direction::Read) {
        auto session = std::make_unique<ReadSession>(port_, scheduler_, listener, all, models, bands);
        read_ = session.get();
        session_ = std::move(session);
    } else if (direction == Direction::Detect) {
        auto session = std::make_unique<DetectSession>(port_, scheduler_, listener, all, models, bands);
        detect_ = session.get();
        session_ = std::move(session);
    } else {
        auto session =
            std::make_unique<WriteSession>(port_, scheduler_, listener, all, models, bands, std::move(now));
        write_ = session.get();
        session_ = std::move(session);
    }
    // Port and scheduler get the session only once it exists.
    port_.setSession(session_.get());
    scheduler_.setSession(session_.get());
}

LinkRunner::~LinkRunner()
{
    // They are detached first. The session is then destroyed while port_ and scheduler_ still
    // exist, because members are destroyed only after this body ends.
    port_.setSession(nullptr);
    scheduler_.setSession(nullptr);
    session_.reset();  // closes the port and stops the timers
}

void LinkRunner::setDevice(const std::string& path)
{
    port_.setDevice(path);
}

void LinkRunner::open()
{
    session_->open();
}

void LinkRunner::ok()
{
    session_->ok();
}

void LinkRunner::cancel()
{
    session_->close();
    // Also ends a running runUnattended loop.
    if (unattended_)
        unattended_->quit();
}

void LinkRunner::interrupt()
{
    // Runs once the session has finished interrupting. It ends the unattended loop, and
    // runUnattended returns nothing unless finished came first.
    session_->interrupt([this] {
        if (unattended_)
            unattended_->quit();
        emit interrupted();
    });
}

void LinkRunner::answerModforce(bool yes)
{
    if (write_)
        write_->answerModforce(yes);
}

bool LinkRunner::succeeded() const
{
    // False for a write or a detect, where read_ stays null.
    return read_ && read_->succeeded();
}

std::optional<LinkOutcome> LinkRunner::runUnattended(bool modforceYes)
{
    // A closed session would never emit finished, and a nested call would share unattended_.
    if (session_->closed() || unattended_)
        return std::nullopt;  // nothing would ever end the loop
    QEventLoop loop;
    std::optional<LinkOutcome> outcome;
    bool pressed = false;
    // Every connection uses the loop as its context and is removed before returning.
    const auto connections = {
        connect(this, &LinkRunner::okEnabled, &loop,
                [&](bool enabled) {
                    // Only the first time: Ok comes back on after a write and during the read's
                    // automatic restart.
                    if (enabled && !pressed) {
                        pressed = true;
                        ok();
                    }
                }),
        connect(this, &LinkRunner::question, &loop, [&](Msg) { answerModforce(modforceYes); }),
        connect(this, &LinkRunner::finished, &loop,
                [&](LinkOutcome o) {
                    // Keeps the first outcome; a later finished only quits the loop again.
                    if (!outcome)
                        outcome = o;
                    loop.quit();
                }),
    };
    unattended_ = &loop;
    open();
    // open may end the attempt before the loop starts; exec is skipped then, because no later
    // signal would quit it.
    if (!outcome && !session_->closed())
        loop.exec();
    // Cleared so that cancel or interrupt after the return do not quit a loop that no longer
    // exists.
    unattended_ = nullptr;
    for (const auto& c : connections)
        disconnect(c);
    return outcome;
}

void LinkRunner::linkProgress(int value, int maximum)
{
    emit progress(value, maximum);
}

void LinkRunner::linkMessage(const Notice& notice, int kind)
{
    // lastMessage_ is also set by questions; lastNotice_ is set only by messages.
    lastMessage_ = notice.id;
    lastNotice_ = notice;
    emit message(notice.id, kind);
}

void LinkRunner::linkQuestion(Msg id)
{
    lastMessage_ = id;
    emit question(id);
}

void LinkRunner::linkOkEnabled(bool enabled)
{
    emit okEnabled(enabled);
}

void LinkRunner::linkCloseRequested()
{
    emit closeRequested();
}

void LinkRunner::linkFinished(LinkOutcome outcome)
{
    emit finished(outcome);
}

}  // namespace rk
