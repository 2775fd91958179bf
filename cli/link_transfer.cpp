#include "cli/link_transfer.h"

#include <cstdio>

#include "cli/terminal.h"
#include "cli/cli_program.h"
#include "core/lang/notice.h"
#include "core/link/link_failure_note.h"
#include "core/link/port_number.h"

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
        return usage("give --port or --device, not both");
    if (!port && !device)
        return usage("missing --port COMn or --device PATH");
    if (device) {
        if (device->empty())
            return usage("--device needs a device path");
        target = {"", *device};
        return true;
    }
    const std::string name = *port;
    const bool comName =
        name.size() > 3 && (name[0] | 0x20) == 'c' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 'm';
    const auto number = PortNumberOf(name);
    if (!comName || !number)
        return usage("--port takes a COM name such as COM1, got \"" + name + "\"");
    target = {"COM" + std::to_string(*number), ""};
    return true;
}

#ifdef RK_HAVE_LINK

namespace {

// "reading [##########..........] 22/44" on one line of a terminal.
class ProgressBar {
public:
    ProgressBar(const char* label, bool shown) : label_(label), shown_(shown) {}
    ~ProgressBar() { end(); }

    void update(int value, int maximum)
    {
        if (!shown_ || ended_ || maximum <= 0 || value == last_)
            return;
        last_ = value;
        constexpr int Width = 30;
        const int filled = value * Width / maximum;
        std::fprintf(stderr, "\r%s [%s%s] %2d/%d", label_, std::string(filled, '#').c_str(),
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
    const char* label_;
    bool shown_;
    bool drawn_ = false;
    bool ended_ = false;
    int last_ = -1;
};

constexpr std::string_view PortHelp = "see \"Serial ports on Linux\" in the README";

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

int ReportFailure(const AppState& app, const LinkRunner& runner, LinkOutcome outcome,
                  const LinkTarget& target)
{
    const std::string where = target.Describe(runner.portDevice());
    switch (outcome) {
    case LinkOutcome::PortError: {
        std::string detail = FailureDetail(app, runner, Msg::LPortError, where);
        // The port's note names the device; without one, the port is named here.
        if (runner.portFailure().kind == PortFailureKind::None)
            detail = where + "; " + detail;
        // The permission note says itself how to get access.
        if (runner.portDevice().empty())
            detail += "; 'rk5100-cli ports' lists the ports";
        else if (runner.portFailure().kind != PortFailureKind::NoPermission)
            detail += std::string("; ") + std::string(PortHelp);
        return MessageFailure(app.Messages, Msg::LPortError, detail);
    }
    case LinkOutcome::ComError: {
        std::string detail = FailureDetail(app, runner, Msg::ComError, where);
        // A lost device names itself; otherwise the radio on it gave no valid answer.
        if (!runner.portLost())
            detail = "no valid answer on " + where + (detail.empty() ? "" : "; " + detail);
        return MessageFailure(app.Messages, Msg::ComError, detail);
    }
    case LinkOutcome::ModelError: {
        // What the radio reported: its ident and the model(s) expected.
        return MessageFailure(app.Messages, Msg::ModError, FailureDetail(app, runner, Msg::ModError, where));
    }
    case LinkOutcome::Declined:
        return MessageFailure(app.Messages, Msg::Modforce,
                              "answered No: nothing was written; give --force to write anyway");
    case LinkOutcome::Success: break;
    }
    return ExitOk;
}

}  // namespace

int ReportTransferFailure(const AppState& app, const LinkRunner& runner, LinkOutcome outcome,
                          const LinkTarget& target)
{
    return ReportFailure(app, runner, outcome, target);
}

int RunTransfer(AppState& app, Transfer transfer, const LinkTarget& target, bool force, std::string& opened)
{
    static int argc = 1;
    static char name[] = "rk5100-cli";
    static char* argv[] = {name, nullptr};
    QCoreApplication qtApp(argc, argv);

    TALL& all = app.AllData;
    // The session opens the port PortName names; a device given directly stands for it.
    all.PortName = target.portName.empty() ? "COM1" : target.portName;
    const bool reading = transfer == Transfer::Read;
    LinkRunner runner(reading ? LinkRunner::Direction::Read : LinkRunner::Direction::Write, all, app.Models,
                      app.Bands);
    if (!target.device.empty())
        runner.setDevice(target.device);

    ProgressBar bar(reading ? "reading" : "writing", IsTerminal(stderr) && StatusStream());
    QObject::connect(&runner, &LinkRunner::progress,
                     [&](int value, int maximum) { bar.update(value, maximum); });
    QObject::connect(&runner, &LinkRunner::message, [&](Msg, int) { bar.end(); });
    QObject::connect(&runner, &LinkRunner::question, [&](Msg id) {
        bar.end();
        if (force)
            std::fprintf(stderr, "warning: %.*s: %s (answered Yes: --force)\n",
                         static_cast<int>(MessageKey(id).size()), MessageKey(id).data(),
                         app.Messages.Text(id).c_str());
    });

    const std::optional<LinkOutcome> outcome = runner.runUnattended(force);
    runner.cancel();
    bar.end();
    opened = target.Describe(runner.portDevice());
    const int result =
        outcome ? ReportFailure(app, runner, *outcome, target) : Failure("the transfer was cancelled");
    // A write that stopped part-way left the radio half-written: say so under the error.
    if (result != ExitOk && runner.writeIncomplete())
        std::fprintf(stderr, "%s\n", app.Messages.Text(Note::WriteIncomplete).c_str());
    return result;
}

#else

int RunTransfer(AppState&, Transfer, const LinkTarget&, bool, std::string&)
{
    return Failure("this rk5100-cli was built without serial port support (Qt SerialPort)");
}

#endif

}  // namespace rk::cli
