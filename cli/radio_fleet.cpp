#include "cli/radio_fleet.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/difference_output.h"
#include "cli/json_writer.h"
#include "cli/stop_signals.h"
#include "cli/terminal.h"
#include "core/app/backup_file.h"
#include "core/compare/image_diff.h"
#include "core/image/data_file.h"
#include "core/image/image.h"
#include "core/lang/notice.h"
#include "core/link/transfer_checks.h"
#include "core/print/report_rows.h"

#ifdef RK_HAVE_LINK
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "link_qt/link_runner.h"
#endif

namespace rk::cli {

bool ParseLinkTargets(const Command& command, const ParsedArgs& parsed, std::vector<LinkTarget>& targets,
                      int& exitCode)
{
    targets.clear();
    for (const auto& [name, value] : parsed.options) {
        if (name != PortOption.name && name != DeviceOption.name)
            continue;
        // One option at a time through the rules of a single target.
        ParsedArgs one;
        one.options.emplace_back(name, value);
        LinkTarget target;
        if (!ParseLinkTarget(command, one, target, exitCode))
            return false;
        for (const LinkTarget& t : targets)
            if (t.portName == target.portName && t.device == target.device) {
                exitCode = UsageError(command, Say(CliText::RadioTwice, {target.Describe({})}));
                return false;
            }
        targets.push_back(std::move(target));
    }
    if (targets.empty()) {
        LinkTarget target;
        return ParseLinkTarget(command, parsed, target, exitCode);  // says what is missing
    }
    return true;
}

#ifdef RK_HAVE_LINK

namespace {

enum class Stage { Backup, Write, ReadBack, Done };

std::string StageLabel(Stage stage, bool failed)
{
    if (failed)
        return Say(CliText::StageFailed);
    switch (stage) {
    case Stage::Backup: return Say(CliText::StageBackingUp);
    case Stage::Write: return Say(CliText::StageWriting);
    case Stage::ReadBack: return Say(CliText::StageReading);
    case Stage::Done: return Say(CliText::StageDone);
    }
    return "";
}

// A label padded to `columns` terminal columns (a Chinese character takes two).
std::string Padded(std::string text, std::size_t columns)
{
    const std::size_t width = DisplayWidth(text);
    if (width < columns)
        text.append(columns - width, ' ');
    return text;
}

// One radio on its own port: its own copy of the state (each write stamps its own time into
// its own image), the transfer that runs now, and what is to be said about it at the end.
struct RadioJob {
    LinkTarget target;
    ProgramData all;  // the data as this radio gets it
    Stage stage = Stage::Done;
    std::unique_ptr<LinkRunner> runner;
    std::unique_ptr<ProgramData> readState;  // what a read stores (never the data to write)
    bool pressed = false;
    bool stageEnded = false;
    int progress = 0;  // blocks the radio acknowledged in the current stage
    std::optional<TransferFailure> failure;
    std::string opened;  // "COM3 (/dev/ttyUSB0)", for the lines of people
    std::string device;  // the device opened, for programs
    std::string backupPath;
    // The ident the radio reported to the write: the read-back takes it as the write did.
    std::string writtenIdent;
    bool verified = false;
    std::vector<std::string> warnings;
    std::optional<std::vector<ImageDifference>> differences;  // verify: what the check found
};

// A line per radio on a terminal, redrawn as the transfers go on.
class FleetProgress {
public:
    explicit FleetProgress(const std::vector<std::unique_ptr<RadioJob>>& jobs)
        : jobs_(jobs), shown_(IsTerminal(stderr) && StatusStream())
    {}

    void draw()
    {
        if (!shown_)
            return;
        if (drawn_)
            std::fprintf(stderr, "\x1b[%zuA", jobs_.size());
        for (const auto& job : jobs_) {
            constexpr int Width = 30;
            const int filled = job->progress * Width / link::BlockCount;
            std::fprintf(stderr, "\r\x1b[2K%-12s %s [%s%s] %2d/%d\n", job->target.Describe({}).c_str(),
                         Padded(StageLabel(job->stage, job->failure.has_value()), 10).c_str(),
                         std::string(filled, '#').c_str(), std::string(Width - filled, '.').c_str(),
                         job->progress, link::BlockCount);
        }
        std::fflush(stderr);
        drawn_ = true;
    }

private:
    const std::vector<std::unique_ptr<RadioJob>>& jobs_;
    bool shown_;
    bool drawn_ = false;
};

class Fleet {
public:
    Fleet(AppState& app, const FleetWrite& options, bool verifyOnly)
        : app_(app), options_(options), verifyOnly_(verifyOnly)
    {}

    std::vector<std::unique_ptr<RadioJob>> jobs;
    // The radios in the order their work ended, failures included.
    std::vector<const RadioJob*> finished;
    // The signal that stopped the run; 0 when none did.
    int signal = 0;

    void run()
    {
        FleetProgress progress(jobs);
        progress_ = &progress;
        const StopSignals stopSignals([this, &stopSignals] {
            signal = stopSignals.received();
            for (auto& job : jobs)
                if (job->runner && !job->stageEnded)
                    job->runner->interrupt();
        });
        for (auto& job : jobs) {
            RadioJob* j = job.get();
            if (verifyOnly_)
                begin(*j, Stage::ReadBack);
            else
                begin(*j, options_.backupDir ? Stage::Backup : Stage::Write);
        }
        progress.draw();
        if (running() > 0)
            loop_.exec();
        progress_ = nullptr;
    }

private:
    int running() const
    {
        int n = 0;
        for (const auto& job : jobs)
            n += job->stage != Stage::Done;
        return n;
    }

    void begin(RadioJob& job, Stage stage)
    {
        if (signal != 0) {
            // Stopped between two transfers: the next one is not begun.
            std::string detail = job.opened;
            if (stage == Stage::Write)
                detail += "; " + Say(CliText::NothingWrittenSignal);
            TransferFailure failure = OwnFailure(Say(CliText::Interrupted, {SignalName(signal)}), detail);
            failure.signal = SignalName(signal);
            failure.exitCode = SignalExitCode(signal);
            return fail(job, std::move(failure));
        }
        job.stage = stage;
        job.pressed = false;
        job.stageEnded = false;
        job.progress = 0;
        ProgramData* state = &job.all;
        LinkRunner::Direction direction = LinkRunner::Direction::Write;
        if (stage != Stage::Write) {
            // A read makes the radio's model and image current in what it reads into.
            job.readState = std::make_unique<ProgramData>(app_.AllData);
            state = job.readState.get();
            direction = LinkRunner::Direction::Read;
        }
        // The session opens the port PortName names; a device given directly stands for it.
        state->PortName = job.target.portName.empty() ? "COM1" : job.target.portName;
        job.runner = std::make_unique<LinkRunner>(direction, *state, app_.Models, app_.Bands);
        LinkRunner& runner = *job.runner;
        if (!job.target.device.empty())
            runner.setDevice(job.target.device);
        if (stage == Stage::ReadBack)
            runner.acceptIdent(job.writtenIdent);
        RadioJob* j = &job;
        QObject::connect(&runner, &LinkRunner::okEnabled, &loop_, [j](bool enabled) {
            // Only the first time: Ok comes back on after a write and during the read's
            // automatic restart.
            if (enabled && !j->pressed) {
                j->pressed = true;
                j->runner->ok();
            }
        });
        QObject::connect(&runner, &LinkRunner::progress, &loop_, [this, j](int, int) {
            j->progress = std::max(j->progress, BlocksDone(*j->runner));
            progress_->draw();
        });
        QObject::connect(&runner, &LinkRunner::question, &loop_, [this, j](Msg id) {
            if (options_.force)
                j->warnings.push_back("warning: " + std::string(MessageKey(id)) + ": " +
                                      app_.Messages.Text(id) + " (" + Say(CliText::AnsweredYesForce) + ")");
            j->runner->answerModforce(options_.force);
        });
        QObject::connect(&runner, &LinkRunner::finished, &loop_, [this, j](LinkOutcome outcome) {
            if (j->stageEnded)
                return;
            j->stageEnded = true;
            // Said now, while the runner knows where it stopped; it may not be destroyed inside
            // its own signal.
            std::optional<TransferFailure> failure;
            if (outcome != LinkOutcome::Success)
                failure = StageFailure(*j, TransferFailureOf(app_, *j->runner, outcome, j->target));
            QTimer::singleShot(0, &loop_, [this, j, failure] { stageEnded(*j, failure); });
        });
        QObject::connect(&runner, &LinkRunner::interrupted, &loop_, [this, j] {
            if (j->stageEnded)
                return;
            j->stageEnded = true;
            const std::optional<TransferFailure> failure =
                StageFailure(*j, InterruptedFailure(app_, *j->runner, signal, j->target));
            QTimer::singleShot(0, &loop_, [this, j, failure] { stageEnded(*j, failure); });
        });
        runner.open();
    }

    // A failed backup read is followed by what it means for the radio.
    TransferFailure StageFailure(const RadioJob& job, TransferFailure failure) const
    {
        if (job.stage == Stage::Backup)
            failure.notes.push_back("error: " + Say(CliText::BackupReadFailed));
        return failure;
    }

    void fail(RadioJob& job, TransferFailure failure)
    {
        job.failure = std::move(failure);
        finish(job);
    }

    void finish(RadioJob& job)
    {
        job.stage = Stage::Done;
        if (!job.failure)
            job.progress = link::BlockCount;
        finished.push_back(&job);
        progress_->draw();
        if (running() == 0)
            loop_.quit();
    }

    void stageEnded(RadioJob& job, const std::optional<TransferFailure>& failure)
    {
        job.runner->cancel();
        job.opened = job.target.Describe(job.runner->portDevice());
        job.device = job.runner->portDevice();
        if (failure) {
            job.runner.reset();
            return fail(job, *failure);
        }
        const RadioBytes radio = job.runner->radioMemory();
        if (job.stage == Stage::Write)
            job.writtenIdent = job.runner->writtenIdent();
        job.runner.reset();
        switch (job.stage) {
        case Stage::Backup: return backedUp(job, radio);
        case Stage::Write:
            if (options_.verify)
                return begin(job, Stage::ReadBack);
            return finish(job);
        case Stage::ReadBack: return readBack(job, radio);
        case Stage::Done: break;
        }
    }

    void backedUp(RadioJob& job, const RadioBytes& radio)
    {
        // The file holds what the radio held, byte for byte; the model and band of the header
        // are those the read found.
        const SavedBackup backup = SaveBackup(*job.readState, radio, *options_.backupDir, CurrentLocalTime());
        job.backupPath = backup.path;
        if (!backup.saved.ok())
            return fail(job,
                        OwnFailure(Say(CliText::BackupNotSaved, {backup.saved.detail}),
                                   Say(CliText::NothingWrittenToRadio)));
        if (const auto mismatch = BandMismatch(radio, job.all, app_.Bands)) {
            const std::string note = NoteText(app_.Messages, *mismatch);
            if (!options_.force) {
                TransferFailure failure = MessageFailureOf(app_.Messages, Msg::BandError, note);
                failure.notes.push_back(Say(CliText::NothingWrittenForce));
                return fail(job, std::move(failure));
            }
            job.warnings.push_back("warning: " + std::string(MessageKey(Msg::BandError)) + ": " +
                                   app_.Messages.Text(Msg::BandError) + " (" + note + ") (" +
                                   Say(CliText::WrittenAnywayForce) + ")");
        }
        begin(job, Stage::Write);
    }

    void readBack(RadioJob& job, const RadioBytes& radio)
    {
        if (verifyOnly_) {
            // The radio's bytes in the file's image, the write time aside (every write stamps
            // its own): compared as a write sends and a read brings back.
            ImageBytes held = job.all.Image;
            const ImageBytes sent = [&] {
                ImageBytes image = job.all.Image;
                const RadioBytes bytes = BytesToSend(job.all);
                std::copy(bytes.begin(), bytes.end(), image.begin() + ImageOffset::RadioMemory);
                return image;
            }();
            std::copy(radio.begin(), radio.end(), held.begin() + ImageOffset::RadioMemory);
            std::copy_n(sent.begin() + ImageOffset::WriteTime, 7, held.begin() + ImageOffset::WriteTime);
            job.differences =
                CompareImages(held, sent, app_.Messages, CompareScope::Transfer, &languageFile_);
            return finish(job);
        }
        const auto differences = CompareRadioMemory(BytesToSend(job.all), radio, false);
        if (!differences.empty()) {
            const Notice notice = VerifyNotice(differences.front(), app_.Messages, &languageFile_);
            return fail(job,
                        MessageFailureOf(app_.Messages, Msg::VerifyError, NoteText(app_.Messages, notice)));
        }
        job.verified = true;
        finish(job);
    }

    AppState& app_;
    const FleetWrite& options_;
    bool verifyOnly_;
    const IniFile languageFile_ = CurrentLanguageFile(app_.AllData);
    QEventLoop loop_;
    FleetProgress* progress_ = nullptr;
};

void MakeQtApp(std::unique_ptr<QCoreApplication>& holder)
{
    static int argc = 1;
    static char name[] = "rk5100-cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        holder = std::make_unique<QCoreApplication>(argc, argv);
}

std::unique_ptr<Fleet> MakeFleet(AppState& app, const std::vector<LinkTarget>& targets,
                                 const FleetWrite& options, bool verifyOnly)
{
    auto fleet = std::make_unique<Fleet>(app, options, verifyOnly);
    for (const LinkTarget& target : targets) {
        auto job = std::make_unique<RadioJob>();
        job->target = target;
        job->all = app.AllData;
        job->opened = target.Describe({});
        fleet->jobs.push_back(std::move(job));
    }
    return fleet;
}

// The members every JSON line of a radio starts with: its COM name and device.
JsonObject RadioJson(const RadioJob& job, const std::string& filePath)
{
    JsonObject o;
    if (job.target.portName.empty())
        o.Null("port");
    else
        o.String("port", job.target.portName);
    const std::string device = job.target.device.empty() ? job.device : job.target.device;
    o.OptionalString("device", device.empty() ? std::nullopt : std::optional<std::string>(device));
    o.String("file", filePath);
    o.Boolean("ok", !job.failure);
    return o;
}

std::string WarningsJson(const RadioJob& job)
{
    std::vector<std::string> texts;
    for (const std::string& w : job.warnings)
        texts.push_back(JsonString(w));
    return JsonArrayCompact(texts);
}

std::string ErrorJson(const RadioJob& job)
{
    return job.failure ? job.failure->Json() : "null";
}

// Where the result lines of a run go: with several radios every line names its radio first and
// all go to stdout in the order the radios finished, so nothing is lost between two streams; a
// single radio's failure goes to stderr as every other failure of the program does. -q leaves
// out the lines of radios that succeeded; what remains are failures and warnings, which then go
// to stderr as a quiet run's errors always do.
struct ResultStream {
    bool several;
    bool quiet = StatusStream() == nullptr;
    // Failures and warnings.
    std::FILE* Trouble() const { return several && !quiet ? stdout : stderr; }
    // The line of a radio that succeeded; null with -q.
    std::FILE* Success() const { return quiet ? nullptr : stdout; }
    std::string Prefix(const RadioJob& job) const { return several ? job.opened + ": " : std::string(); }
};

// The exit code of a run: the signal's when one stopped it, else 1 for a failed radio (0 when
// none failed), and `differs` for a verify that found differences.
int RunExitCode(const Fleet& fleet, int differs)
{
    if (fleet.signal != 0)
        return SignalExitCode(fleet.signal);
    int result = ExitOk;
    for (const auto& job : fleet.jobs) {
        if (job->failure)
            return ExitFailure;
        if (job->differences && !job->differences->empty())
            result = differs;
    }
    return result;
}

// With several radios, stderr still says that some failed.
void SayFailedCount(const Fleet& fleet)
{
    const auto failed = std::count_if(fleet.jobs.begin(), fleet.jobs.end(),
                                      [](const auto& j) { return j->failure.has_value(); });
    if (fleet.jobs.size() > 1 && failed > 0)
        Failure(Say(CliText::RadiosFailed, {std::to_string(failed), std::to_string(fleet.jobs.size())}));
}

}  // namespace

int WriteRadios(AppState& app, const std::vector<LinkTarget>& targets, const FleetWrite& options)
{
    if (options.backupDir) {
        std::string error;
        if (!MakeBackupsDir(*options.backupDir, error))
            return Failure(error + "; " + Say(CliText::NothingWrittenToRadio));
    }
    std::unique_ptr<QCoreApplication> qtApp;
    MakeQtApp(qtApp);
    FleetWrite opts = options;
    if (opts.backupDir && !opts.backupDir->empty() && opts.backupDir->back() != '/')
        *opts.backupDir += '/';
    auto fleet = MakeFleet(app, targets, opts, false);
    // Said before the radios are written: the one check a write without backup cannot make.
    if (!options.backupDir && !options.json)
        std::fprintf(stderr, "warning: %s\n", Say(CliText::NoBackupBandUnchecked).c_str());
    fleet->run();

    const ResultStream stream{targets.size() > 1};
    for (const RadioJob* job : fleet->finished) {
        if (options.json) {
            JsonObject o = RadioJson(*job, options.filePath);
            o.String("model", job->all.ModelName).String("band", job->all.BandText);
            o.OptionalString("backup",
                             job->backupPath.empty() ? std::nullopt
                                                     : std::optional<std::string>(job->backupPath));
            o.Boolean("band_checked", options.backupDir.has_value() && !job->backupPath.empty());
            o.Boolean("verified", job->verified).Boolean("new_password", options.newPassword);
            o.Raw("warnings", WarningsJson(*job)).Raw("error", ErrorJson(*job));
            std::printf("%s\n", o.Compact().c_str());
            if (job->failure && !stream.several)
                PrintFailure(*job->failure, stderr);
            continue;
        }
        for (const std::string& w : job->warnings)
            std::fprintf(stream.Trouble(), "%s%s\n", stream.Prefix(*job).c_str(), w.c_str());
        if (job->failure) {
            PrintFailure(*job->failure, stream.Trouble(), stream.Prefix(*job));
            continue;
        }
        std::FILE* out = stream.Success();
        if (!out)
            continue;
        std::string extra;
        if (options.newPassword)
            extra +=
                ", " + Say(options.passwordCleared ? CliText::NewPasswordCleared : CliText::NewPasswordSet);
        if (!job->backupPath.empty())
            extra += ", " + Say(CliText::BackupSaved, {job->backupPath});
        if (job->verified)
            extra += ", " + Say(CliText::Verified);
        std::fprintf(
            out, "%s: %s%s\n", job->opened.c_str(),
            Say(CliText::ResultWritten, {options.filePath, job->all.ModelName, job->all.BandText}).c_str(),
            extra.c_str());
    }
    std::fflush(stdout);
    SayFailedCount(*fleet);
    return RunExitCode(*fleet, ExitFailure);
}

int VerifyRadios(AppState& app, const std::vector<LinkTarget>& targets, const std::string& filePath,
                 bool json)
{
    // Compared is what a write of the file would send: its ident block made as the write makes it.
    SetIdentBlock(app.AllData, app.Bands);
    std::unique_ptr<QCoreApplication> qtApp;
    MakeQtApp(qtApp);
    FleetWrite options;
    options.filePath = filePath;
    auto fleet = MakeFleet(app, targets, options, true);
    fleet->run();

    const ResultStream stream{targets.size() > 1};
    const IniFile languageFile = CurrentLanguageFile(app.AllData);
    for (const RadioJob* job : fleet->finished) {
        if (json) {
            JsonObject o = RadioJson(*job, filePath);
            std::vector<std::string> objects;
            if (job->differences)
                for (const ImageDifference& d : *job->differences)
                    objects.push_back(DifferenceJson(d));
            if (job->differences)
                o.Boolean("same", job->differences->empty());
            else
                o.Null("same");
            o.Raw("differences", JsonArrayCompact(objects)).Raw("error", ErrorJson(*job));
            std::printf("%s\n", o.Compact().c_str());
            if (job->failure && !stream.several)
                PrintFailure(*job->failure, stderr);
            continue;
        }
        if (job->failure) {
            PrintFailure(*job->failure, stream.Trouble(), stream.Prefix(*job));
            continue;
        }
        // Each line reads "<where>: <radio> -> <file>": the data of the check, kept by -q.
        for (const ImageDifference& d : *job->differences)
            std::fprintf(stdout, "%s%s\n", stream.Prefix(*job).c_str(),
                         DifferenceText(d, app.Messages, languageFile).c_str());
        const std::size_t n = job->differences->size();
        if (n == 0) {
            if (std::FILE* out = stream.Success())
                std::fprintf(out, "%s: %s\n", job->opened.c_str(),
                             Say(CliText::ResultHoldsFile, {filePath}).c_str());
        } else {
            std::fprintf(stdout, "%s: %s\n", job->opened.c_str(),
                         Say(CliText::ResultDiffers, {filePath, std::to_string(n)}).c_str());
        }
    }
    std::fflush(stdout);
    SayFailedCount(*fleet);
    return RunExitCode(*fleet, ExitDiffers);
}

#else

int WriteRadios(AppState&, const std::vector<LinkTarget>&, const FleetWrite&)
{
    return Failure(Say(CliText::WithoutSerialPorts));
}

int VerifyRadios(AppState&, const std::vector<LinkTarget>&, const std::string&, bool)
{
    return Failure(Say(CliText::WithoutSerialPorts));
}

#endif

}  // namespace rk::cli
