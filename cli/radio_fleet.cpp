#include "cli/radio_fleet.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "cli/terminal.h"
#include "cli/cli_program.h"
#include "core/app/backup_file.h"
#include "core/image/data_file.h"
#include "core/compare/image_diff.h"
#include "core/image/image.h"
#include "core/lang/notice.h"
#include "core/link/transfer_checks.h"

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
                exitCode = UsageError(command, target.Describe({}) + " is given twice");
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

const char* StageLabel(Stage stage)
{
    switch (stage) {
    case Stage::Backup: return "backing up";
    case Stage::Write: return "writing";
    case Stage::ReadBack: return "reading";
    case Stage::Done: return "done";
    }
    return "";
}

// One radio on its own port: its own copy of the state (each write stamps its own time into
// its own image), the transfer that runs now, and what is to be said about it at the end.
struct RadioJob {
    LinkTarget target;
    TALL all;  // the data as this radio gets it
    Stage stage = Stage::Done;
    std::unique_ptr<LinkRunner> runner;
    std::unique_ptr<TALL> readState;  // what a read stores (never the data to write)
    bool pressed = false;
    bool stageEnded = false;
    int progress = 0;
    int exitCode = ExitOk;
    std::string opened;
    std::string backupPath;
    bool verified = false;
    std::vector<std::string> warnings;
    // Prints the failure (stderr) when the job failed; the runner it names is kept alive.
    std::function<void()> report;
    std::unique_ptr<LinkRunner> failedRunner;
};

// A line per radio on a terminal, redrawn as the transfers go on.
class FleetProgress {
public:
    explicit FleetProgress(const std::vector<std::unique_ptr<RadioJob>>& jobs)
        : jobs_(jobs), shown_(IsTerminal(stderr))
    {}

    void draw()
    {
        if (!shown_)
            return;
        if (drawn_)
            std::fprintf(stderr, "\x1b[%zuA", jobs_.size());
        for (const auto& job : jobs_) {
            constexpr int Width = 30;
            const int filled = job->progress * Width / link::ProgressMaximum;
            std::fprintf(stderr, "\r\x1b[2K%-12s %-10s [%s%s] %2d/%d\n", job->target.Describe({}).c_str(),
                         StageLabel(job->stage), std::string(filled, '#').c_str(),
                         std::string(Width - filled, '.').c_str(), job->progress, link::ProgressMaximum);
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

    void run()
    {
        FleetProgress progress(jobs);
        progress_ = &progress;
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
        job.stage = stage;
        job.pressed = false;
        job.stageEnded = false;
        job.progress = 0;
        TALL* state = &job.all;
        LinkRunner::Direction direction = LinkRunner::Direction::Write;
        if (stage != Stage::Write) {
            // A read makes the radio's model and image current in what it reads into.
            job.readState = std::make_unique<TALL>(app_.AllData);
            state = job.readState.get();
            direction = LinkRunner::Direction::Read;
        }
        // The session opens the port PortName names; a device given directly stands for it.
        state->PortName = job.target.portName.empty() ? "COM1" : job.target.portName;
        job.runner = std::make_unique<LinkRunner>(direction, *state, app_.Models, app_.Bands);
        LinkRunner& runner = *job.runner;
        if (!job.target.device.empty())
            runner.setDevice(job.target.device);
        RadioJob* j = &job;
        QObject::connect(&runner, &LinkRunner::okEnabled, &loop_, [j](bool enabled) {
            // Only the first time: Ok comes back on after a write and during the read's
            // automatic restart.
            if (enabled && !j->pressed) {
                j->pressed = true;
                j->runner->ok();
            }
        });
        QObject::connect(&runner, &LinkRunner::progress, &loop_, [this, j](int value, int) {
            j->progress = value;
            progress_->draw();
        });
        QObject::connect(&runner, &LinkRunner::question, &loop_, [this, j](Msg id) {
            if (options_.force)
                j->warnings.push_back("warning: " + std::string(MessageKey(id)) + ": " +
                                      app_.Messages.Text(id) + " (answered Yes: --force)");
            j->runner->answerModforce(options_.force);
        });
        QObject::connect(&runner, &LinkRunner::finished, &loop_, [this, j](LinkOutcome outcome) {
            if (j->stageEnded)
                return;
            j->stageEnded = true;
            // The runner may not be destroyed inside its own signal.
            QTimer::singleShot(0, &loop_, [this, j, outcome] { stageEnded(*j, outcome); });
        });
        runner.open();
    }

    void fail(RadioJob& job, std::function<void()> report)
    {
        job.exitCode = ExitFailure;
        job.report = std::move(report);
        finish(job);
    }

    void finish(RadioJob& job)
    {
        job.stage = Stage::Done;
        progress_->draw();
        if (running() == 0)
            loop_.quit();
    }

    void stageEnded(RadioJob& job, LinkOutcome outcome)
    {
        job.runner->cancel();
        job.opened = job.target.Describe(job.runner->portDevice());
        if (outcome != LinkOutcome::Success) {
            const Stage stage = job.stage;
            job.failedRunner = std::move(job.runner);
            RadioJob* j = &job;
            return fail(job, [this, j, outcome, stage] {
                ReportTransferFailure(app_, *j->failedRunner, outcome, j->target);
                if (j->failedRunner->writeIncomplete())
                    std::fprintf(stderr, "%s\n", app_.Messages.Text(Note::WriteIncomplete).c_str());
                if (stage == Stage::Backup)
                    std::fprintf(stderr, "error: the backup read failed: nothing was written to the radio\n");
            });
        }
        const RadioBytes radio = job.runner->radioMemory();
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
        if (!backup.saved.ok()) {
            const std::string detail = backup.saved.detail;
            return fail(job, [detail] {
                Failure("cannot save the backup (" + detail + "): nothing was written to the radio");
            });
        }
        if (const auto mismatch = BandMismatch(radio, job.all, app_.Bands)) {
            const std::string line = std::string(MessageKey(Msg::BandError)) + ": " +
                app_.Messages.Text(Msg::BandError) + " (" + NoteText(app_.Messages, *mismatch) + ")";
            if (!options_.force)
                return fail(job, [line] {
                    std::fprintf(stderr, "error: %s\n", line.c_str());
                    std::fprintf(stderr, "nothing was written; give --force to write anyway\n");
                });
            job.warnings.push_back("warning: " + line + " (written anyway: --force)");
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
            differences_.push_back(CompareImages(held, sent, app_.Messages, CompareScope::Transfer));
            if (!differences_.back().empty())
                job.exitCode = ExitDiffers;
            differenceOwner_.push_back(&job);
            return finish(job);
        }
        const auto differences = CompareRadioMemory(BytesToSend(job.all), radio, false);
        if (!differences.empty()) {
            const Notice notice = VerifyNotice(differences.front());
            return fail(job, [this, notice] {
                MessageFailure(app_.Messages, Msg::VerifyError, NoteText(app_.Messages, notice));
            });
        }
        job.verified = true;
        finish(job);
    }

public:
    // The differences each checked radio showed, in the order the checks ended.
    std::vector<std::vector<ImageDifference>> differences_;
    std::vector<const RadioJob*> differenceOwner_;

private:
    AppState& app_;
    const FleetWrite& options_;
    bool verifyOnly_;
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

// With several radios every result line names its radio first.
std::string Prefix(const RadioJob& job, bool several)
{
    return several ? job.opened + ": " : std::string();
}

}  // namespace

int WriteRadios(AppState& app, const std::vector<LinkTarget>& targets, const FleetWrite& options)
{
    if (options.backupDir) {
        std::string error;
        if (!MakeBackupsDir(*options.backupDir, error))
            return Failure(error + "; nothing was written");
    }
    std::unique_ptr<QCoreApplication> qtApp;
    MakeQtApp(qtApp);
    FleetWrite opts = options;
    if (opts.backupDir && !opts.backupDir->empty() && opts.backupDir->back() != '/')
        *opts.backupDir += '/';
    auto fleet = MakeFleet(app, targets, opts, false);
    fleet->run();

    const bool several = targets.size() > 1;
    int result = ExitOk;
    for (const auto& job : fleet->jobs) {
        for (const std::string& w : job->warnings)
            std::fprintf(stderr, "%s%s\n", Prefix(*job, several).c_str(), w.c_str());
        if (job->exitCode != ExitOk) {
            result = ExitFailure;
            std::fputs(Prefix(*job, several).c_str(), stderr);
            if (job->report)
                job->report();
            continue;
        }
        std::string extra;
        if (options.newPassword)
            extra += ", new password set";
        if (!job->backupPath.empty())
            extra += ", backup " + job->backupPath;
        if (job->verified)
            extra += ", verified";
        std::printf("%s: written to %s, %s, %s%s\n", options.filePath.c_str(), job->opened.c_str(),
                    job->all.ModelName.c_str(), job->all.BandText.c_str(), extra.c_str());
    }
    return result;
}

int VerifyRadios(AppState& app, const std::vector<LinkTarget>& targets, const std::string& filePath)
{
    // Compared is what a write of the file would send: its ident block made as the write makes it.
    SetIdentBlock(app.AllData, app.Bands);
    std::unique_ptr<QCoreApplication> qtApp;
    MakeQtApp(qtApp);
    const FleetWrite options{filePath, std::nullopt, false, false, false};
    auto fleet = MakeFleet(app, targets, options, true);
    fleet->run();

    const bool several = targets.size() > 1;
    int result = ExitOk;
    for (const auto& job : fleet->jobs) {
        if (job->exitCode == ExitFailure) {
            result = ExitFailure;
            std::fputs(Prefix(*job, several).c_str(), stderr);
            if (job->report)
                job->report();
            continue;
        }
        for (std::size_t i = 0; i < fleet->differenceOwner_.size(); ++i) {
            if (fleet->differenceOwner_[i] != job.get())
                continue;
            const auto& differences = fleet->differences_[i];
            // Each line reads "<where>: <radio> -> <file>".
            for (const ImageDifference& d : differences)
                std::printf("%s%s\n", Prefix(*job, several).c_str(), DifferenceLine(d).c_str());
            if (differences.empty())
                std::printf("%s: %s holds what the file holds\n", filePath.c_str(), job->opened.c_str());
            else
                std::fprintf(stderr, "%s: %s differs from the file in %zu place%s\n", filePath.c_str(),
                             job->opened.c_str(), differences.size(), differences.size() == 1 ? "" : "s");
        }
        if (job->exitCode == ExitDiffers && result == ExitOk)
            result = ExitDiffers;
    }
    return result;
}

#else

int WriteRadios(AppState&, const std::vector<LinkTarget>&, const FleetWrite&)
{
    return Failure("this rk5100-cli was built without serial port support (Qt SerialPort)");
}

int VerifyRadios(AppState&, const std::vector<LinkTarget>&, const std::string&)
{
    return Failure("this rk5100-cli was built without serial port support (Qt SerialPort)");
}

#endif

}  // namespace rk::cli
