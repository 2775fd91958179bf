// rk5100-cli report FILE.dat -o REPORT.pdf: the printed summary of a data file as a PDF, the
// same pages File, Print Preview shows for it.
//
// The rows are made as the desktop program makes them (captions, list entries, language of the
// settings file); the pages are painted into the PDF by Qt's painter on the offscreen
// platform, so no display is needed. It exists in every build that has Qt GUI.

#if RK_HAVE_PRINT

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/standard_streams.h"
#include "core/app/app_state.h"
#include "core/common/local_time.h"
#include "core/print/report_layout.h"
#include "core/print/report_rows.h"
#include "print_qt/report_painter.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {
    {"--output", "-o", true},
};

int RunReport(const CommandArgs& args);

const Command ReportCommand = {
    "report", "report FILE.dat -o REPORT.pdf", CliText::ReportSummary, CliText::ReportDetails, 35, RunReport,
};
const CommandRegistration Registration{ReportCommand};

// Fonts and the PDF painter need an application object; without a display they work offscreen.
class OffscreenApplication {
public:
    OffscreenApplication()
    {
        if (QCoreApplication::instance())
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes about the environment (runtime folder, offscreen limits) are no concern of
        // a command-line user; its errors still show.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "error: %s\n", qPrintable(text));
        });
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

private:
    int argc_ = 1;
    char name_[16] = "rk5100-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

int RunReport(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ReportCommand, args, Options, parsed, exitCode))
        return exitCode;
    // A second file is named in the error: it may be a report name given without -o.
    if (parsed.positional.size() > 1)
        return UsageError(ReportCommand, Say(CliText::UnexpectedArgument, {parsed.positional[1]}));
    if (!OneDataFileArgument(ReportCommand, parsed, exitCode))
        return exitCode;
    const std::string* output = parsed.Value("--output");
    if (!output || output->empty())
        return UsageError(ReportCommand, Say(CliText::MissingArgument, {"-o REPORT.pdf"}));
    if (const std::string clash = OutputClash(*output, {parsed.positional[0]}); !clash.empty())
        return UsageError(ReportCommand, clash);

    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, parsed.positional[0]))
        return ExitFailure;

    FillReportDatasets(app.PrintData, app.AllData, app.Messages);
    const std::vector<ReportPage> pages = LayoutReport(app.PrintData, CurrentLocalTime(), SystemPageSetup());
    OffscreenApplication qt;
    QString error;
    QByteArray pdf;
    if (!MakeReportPdf(pages, QString::fromStdString(app.AllData.ProductTitle), pdf, &error))
        return Failure(error.toStdString());
    if (!WriteOutput(*output, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size()))))
        return ExitFailure;
    if (std::FILE* status = StatusStream())
        std::fprintf(
            status, "%s: %s\n", output->c_str(),
            Say(pages.size() == 1 ? CliText::OnePage : CliText::Pages, {std::to_string(pages.size())})
                .c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli

#endif  // RK_HAVE_PRINT
