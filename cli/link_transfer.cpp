#include "cli/link_transfer.h"

#include <cstdio>
#include <string>
#include <utility>

#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/stop_signals.h"
#include "cli/terminal.h"
#include "core/lang/notice.h"
#include "core/link/link_failure_note.h"
#include "core/link/link_protocol.h"
#include "core/link/port_number.h"
#include "core/link/stop_point.h"

#ifdef RK_HAVE_LINK
#include <QCoreApplication>

#include "link_qt/link_runner.h"
#endif

namespace rk::cli {

std::string LinkTarget::Describe(const std::string& openedDevice) const
{
    if (!device.empty())
        return device;
    if (openedDevice.empty() || openedDevice == portName)
        return portName;
    return portName + " (" + openedDevice + ")";
}

bool ParseLinkTarget(const Command& command, const ParsedArgs& parsed, LinkTarget& target, int& exitCode)
{
    const std::string* port = parsed.Value(PortOption.name);
    const std::string* device = parsed.Value(DeviceOption.name);
    auto usage = [&](const std::string& message) {
        exitCode = UsageError(command, message);
        return false;
    };
    if (port && device)
        return usage(Say(CliText::PortOrDevice));
    if (!port && !device)
        return usage(Say(CliText::MissingPortOrDevice));
    if (device) {
        if (device->empty())
            return usage(Say(CliText::DeviceNeedsPath));
        target = {"", *device};
        return true;
    }
    const std::string name = *port;
    const bool comName =
        name.size() > 3 && (name[0] | 0x20) == 'c' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 'm';
    const auto number = PortNumberOf(name);
    if (!comName || !number)
        return usage(Say(CliText::PortNeedsComName, {name}));
    target = {"COM" + std::to_string(*number), ""};
    return true;
}

#ifdef RK_HAVE_LINK

namespace {

// "reading [##########..........] 15/46" on one line of a terminal: the blocks the radio has
// acknowledged, the figure a failure names too.
class ProgressBar {
public:
    ProgressBar(std::string label, bool shown) : label_(std::move(label)), shown_(shown) {}
    ~ProgressBar() { end(); }

    void update(int value)
    {
        constexpr int maximum = link::BlockCount;
        if (!shown_ || ended_ || value <= last_)
            return;
        last_ = value;
        constexpr int Width = 30;
        const int filled = value * Width / maximum;
        std::fprintf(stderr, "\r%s [%s%s] %2d/%d", label_.c_str(), std::string(filled, '#').c_str(),
                     std::string(Width - filled, '.').c_str(), value, maximum);
        std::fflush(stderr);
        drawn_ = true;
    }
    // The transfer has come to its message: the bar stays as it is, on a line of its own.
    void end()
    {
        if (drawn_ && !ended_)
            std::fputc('\n', stderr);
        ended_ = true;
    }

private:
    std::string label_;
    bool shown_;
    bool drawn_ = false;
    bool ended_ = false;
    int last_ = -1;
};

// The lines of a note on the one line of the failure.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    return text;
}

// What the radio reported, or which device failed and why, then where the transfer stopped, in
// the current language.
std::string FailureDetail(const AppState& app, const LinkRunner& runner, Msg id, const std::string& where)
{
    return OneLine(LinkFailureNote(app.Messages, id, runner.lastNotice(), runner.portFailure(), where,
                                   runner.stopPoint()));
}

TransferFailure DescribeFailure(const AppState& app, const LinkRunner& runner, LinkOutcome outcome,
                                const LinkTarget& target)
{
    const std::string where = target.Describe(runner.portDevice());
    TransferFailure failure;
    switch (outcome) {
    case LinkOutcome::PortError: {
        std::string detail = FailureDetail(app, runner, Msg::LPortError, where);
        // The port's note names the device; without one, the port is named here.
        if (runner.portFailure().kind == PortFailureKind::None)
            detail = where + "; " + detail;
        // The permission note says itself how to get access.
        if (runner.portDevice().empty())
            detail += "; " + Say(CliText::ListPortsHint);
        else if (runner.portFailure().kind != PortFailureKind::NoPermission)
            detail += "; " + Say(CliText::PortHelp);
        failure = MessageFailureOf(app.Messages, Msg::LPortError, detail);
        break;
    }
    case LinkOutcome::ComError: {
        std::string detail = FailureDetail(app, runner, Msg::ComError, where);
        // A lost device names itself; otherwise the radio on it gave no valid answer.
        if (!runner.portLost())
            detail = Say(CliText::NoValidAnswer, {where}) + (detail.empty() ? "" : "; " + detail);
        failure = MessageFailureOf(app.Messages, Msg::ComError, detail);
        break;
    }
    case LinkOutcome::ModelError:
        // What the radio reported: its ident and the model(s) expected.
        failure =
            MessageFailureOf(app.Messages, Msg::ModError, FailureDetail(app, runner, Msg::ModError, where));
        break;
    case LinkOutcome::Declined:
        failure = MessageFailureOf(app.Messages, Msg::Modforce, Say(CliText::NothingWrittenForce));
        break;
    case LinkOutcome::Success: break;
    }
    // A write that stopped part-way left the radio half-written: say so under the error.
    if (runner.writeIncomplete())
        failure.notes.push_back(app.Messages.Text(Note::WriteIncomplete));
    return failure;
}

}  // namespace

int BlocksDone(const LinkRunner& runner)
{
    return runner.stopPoint().step == LinkStep::Block ? runner.stopPoint().blocksDone : 0;
}

TransferFailure TransferFailureOf(const AppState& app, const LinkRunner& runner, LinkOutcome outcome,
                                  const LinkTarget& target)
{
    return DescribeFailure(app, runner, outcome, target);
}

TransferFailure InterruptedFailure(const AppState& app, const LinkRunner& runner, int signal,
                                   const LinkTarget& target)
{
    std::string detail =
        target.Describe(runner.portDevice()) + "; " + StopPointNote(app.Messages, runner.stopPoint());
    TransferFailure failure = OwnFailure(Say(CliText::Interrupted, {SignalName(signal)}), detail);
    if (runner.direction() == LinkRunner::Direction::Read)
        failure.notes.push_back(Say(CliText::ReadNotSaved));
    failure.signal = SignalName(signal);
    failure.exitCode = SignalExitCode(signal);
    // The radio holds part of the image: said on a line of its own, as after a failure.
    if (runner.writeIncomplete())
        failure.notes.push_back(app.Messages.Text(Note::WriteIncomplete));
    return failure;
}

int RunTransfer(AppState& app, Transfer transfer, const LinkTarget& target, bool force, std::string& opened)
{
    static int argc = 1;
    static char name[] = "rk5100-cli";
    static char* argv[] = {name, nullptr};
    QCoreApplication qtApp(argc, argv);

    ProgramData& all = app.AllData;
    // The session opens the port PortName names; a device given directly stands for it.
    all.PortName = target.portName.empty() ? "COM1" : target.portName;
    const bool reading = transfer == Transfer::Read;
    LinkRunner runner(reading ? LinkRunner::Direction::Read : LinkRunner::Direction::Write, all, app.Models,
                      app.Bands);
    if (!target.device.empty())
        runner.setDevice(target.device);

    ProgressBar bar(Say(reading ? CliText::StageReading : CliText::StageWriting),
                    IsTerminal(stderr) && StatusStream());
    QObject::connect(&runner, &LinkRunner::progress, [&](int, int) { bar.update(BlocksDone(runner)); });
    QObject::connect(&runner, &LinkRunner::message, [&](Msg, int) { bar.end(); });
    QObject::connect(&runner, &LinkRunner::question, [&](Msg id) {
        bar.end();
        if (force)
            std::fprintf(stderr, "warning: %.*s: %s (%s)\n", static_cast<int>(MessageKey(id).size()),
                         MessageKey(id).data(), app.Messages.Text(id).c_str(),
                         Say(CliText::AnsweredYesForce).c_str());
    });

    const StopSignals stopSignals([&] { runner.interrupt(); });
    const std::optional<LinkOutcome> outcome = runner.runUnattended(force);
    runner.cancel();
    if (outcome == LinkOutcome::Success)
        bar.update(link::BlockCount);
    bar.end();
    opened = target.Describe(runner.portDevice());
    if (stopSignals.received() != 0) {
        const TransferFailure failure = InterruptedFailure(app, runner, stopSignals.received(), target);
        PrintFailure(failure, stderr);
        return failure.exitCode;
    }
    if (!outcome)
        return Failure(Say(CliText::TransferCancelled));
    if (*outcome == LinkOutcome::Success)
        return ExitOk;
    PrintFailure(DescribeFailure(app, runner, *outcome, target), stderr);
    return ExitFailure;
}

#else

int RunTransfer(AppState&, Transfer, const LinkTarget&, bool, std::string&)
{
    return Failure(Say(CliText::WithoutSerialPorts));
}

#endif

}  // namespace rk::cli
