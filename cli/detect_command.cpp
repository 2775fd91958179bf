// rk5100-cli detect [--device PATH ...]: which port has a radio on it. Every port that can be
// opened now (or every device given) is probed at once: the handshake, the ident request, then
// the end byte, so a radio that answered leaves programming mode again.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/json_writer.h"
#include "cli/link_transfer.h"
#include "cli/stop_signals.h"
#include "core/link/port_names.h"
#include "core/link/port_number.h"
#include "core/link/radio_notice.h"
#include "core/state/sys_info.h"

#ifdef RK_HAVE_LINK
#include <QCoreApplication>
#include <QEventLoop>

#include "link_qt/link_runner.h"
#endif

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {FleetDeviceOption, JsonOption};

int RunDetect(const CommandArgs& args);

const Command DetectCommand = {
    "detect",  "detect [--device PATH]... [--json]", CliText::DetectSummary, CliText::DetectDetails, 45,
    RunDetect,
};
const CommandRegistration Registration{DetectCommand};

struct Probe {
    std::string portName;  // "COM3", or "-"
    std::string device;
    std::string result = "-";
    std::string model;  // what answered: the model's name ("unknown" for an unknown ident)
    std::string ident;
};

// What to check when no radio answered, in the language of the settings file (as the desktop
// program's Detect says it); on stderr, so the result lines stay as they are.
void PrintNoRadioAdvice(const AppState& app)
{
    std::fprintf(
        stderr, "%s\n",
        FillNote(app.Messages.Text(Note::NoRadioAdvice), {SysInfoPath(app.AllData.ConfigDir)}).c_str());
}

#ifdef RK_HAVE_LINK

// Every probe at once, in one event loop; each result line as "<model> <ident>" or "-".
bool RunProbes(AppState& app, std::vector<Probe>& probes, bool devicesGiven, int& signal)
{
    static int argc = 1;
    static char name[] = "rk5100-cli";
    static char* argv[] = {name, nullptr};
    QCoreApplication qtApp(argc, argv);
    QEventLoop loop;

    std::vector<std::unique_ptr<ProgramData>> states;
    std::vector<std::unique_ptr<LinkRunner>> runners;
    int running = 0;
    bool anyRadio = false;
    for (Probe& probe : probes) {
        states.push_back(std::make_unique<ProgramData>(app.AllData));
        states.back()->PortName = probe.portName == "-" ? "COM1" : probe.portName;
        runners.push_back(std::make_unique<LinkRunner>(LinkRunner::Direction::Detect, *states.back(),
                                                       app.Models, app.Bands));
        LinkRunner* runner = runners.back().get();
        if (devicesGiven)
            runner->setDevice(probe.device);
        auto pressed = std::make_shared<bool>(false);
        QObject::connect(runner, &LinkRunner::okEnabled, &loop, [runner, pressed](bool enabled) {
            if (enabled && !*pressed) {
                *pressed = true;
                runner->ok();
            }
        });
        QObject::connect(runner, &LinkRunner::finished, &loop, [&, runner, p = &probe](LinkOutcome outcome) {
            if (outcome == LinkOutcome::Success && runner->detectedIdent()) {
                const RadioModel* model = runner->detectedModel();
                p->model = model ? model->Name : std::string("unknown");
                p->ident = PrintableIdent(*runner->detectedIdent());
                p->result = (model ? model->Name : Say(CliText::UnknownModel)) + " " + p->ident;
                anyRadio = true;
            }
            // Closing here is safe; the runner is destroyed after the loop.
            runner->cancel();
            if (--running == 0)
                loop.quit();
        });
        ++running;
    }
    // A probe that a signal stops sends the end byte too, once its radio has answered.
    for (auto& runner : runners)
        QObject::connect(runner.get(), &LinkRunner::interrupted, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
    const StopSignals stopSignals([&] {
        signal = stopSignals.received();
        for (auto& runner : runners)
            if (!runner->session().closed())
                runner->interrupt();
    });
    for (auto& runner : runners)
        runner->open();
    if (running > 0)
        loop.exec();
    return anyRadio;
}

#else

bool RunProbes(AppState&, std::vector<Probe>&, bool, int&)
{
    Failure(Say(CliText::WithoutSerialPorts));
    return false;
}

#endif

int RunDetect(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(DetectCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (!parsed.positional.empty())
        return UsageError(DetectCommand, Say(CliText::UnexpectedArgument, {parsed.positional[0]}));

    AppState app;
    StartProgram(app);
    const std::string& configDir = app.AllData.ConfigDir;
    std::vector<Probe> probes;
    bool devicesGiven = false;
    for (const auto& [option, value] : parsed.options) {
        if (option != DeviceOption.name)
            continue;
        if (value.empty())
            return UsageError(DetectCommand, Say(CliText::DeviceNeedsPath));
        devicesGiven = true;
        // The COM name that stands for the device, when there is one.
        std::string portName = "-";
        const IniFile sysInfo = IniFile::Load(configDir + SysInfoFileName);
        for (const PortDeviceEntry& p : PortMap(sysInfo, SystemPortEnvironment()))
            if (p.device == value) {
                portName = "COM" + std::to_string(p.number);
                break;
            }
        probes.push_back({portName, value, "-", {}, {}});
    }
    if (!devicesGiven) {
        std::vector<std::string> names;
        EnumeratePorts(names, configDir);
        // Shown by the name that follows the cable, when the device has one; probed the same.
        const SystemPortEnvironment env;
        for (const std::string& name : names)
            probes.push_back({name,
                              PreferredDevicePath(PortDevice(PortNumberOf(name).value_or(0), configDir), env),
                              "-",
                              {},
                              {}});
        if (probes.empty()) {
            Failure(Say(CliText::NoPortNowSeePorts));
            PrintNoRadioAdvice(app);
            return ExitFailure;
        }
    }

    int signal = 0;
    const bool anyRadio = RunProbes(app, probes, devicesGiven, signal);
    const bool json = parsed.Has(JsonOption.name);
    for (const Probe& p : probes) {
        if (!json) {
            std::printf("%s %s %s\n", p.portName.c_str(), p.device.c_str(), p.result.c_str());
            continue;
        }
        auto text = [](const std::string& t) {
            return t.empty() ? std::nullopt : std::optional<std::string>(t);
        };
        std::printf("%s\n",
                    JsonObject()
                        .OptionalString("port", p.portName == "-" ? std::nullopt : text(p.portName))
                        .String("device", p.device)
                        .Boolean("radio", !p.ident.empty())
                        .OptionalString("model", text(p.model))
                        .OptionalString("ident", text(p.ident))
                        .Compact()
                        .c_str());
    }
    if (signal != 0) {
        Failure(Say(CliText::Interrupted, {SignalName(signal)}));
        return SignalExitCode(signal);
    }
    if (!anyRadio) {
        Failure(Say(CliText::NoRadioAnswered));
        PrintNoRadioAdvice(app);
    }
    return anyRadio ? ExitOk : ExitFailure;
}

}  // namespace

}  // namespace rk::cli
