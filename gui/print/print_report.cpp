/*
 * Builds the report's pages from freshly filled datasets, then sends them either to the preview
 * window kept as a child of the calling window or, through Qt's print dialog, to a printer.
 * PrepareReport refills the datasets before every layout, so each run lays out the current image
 * in the current language.
 */
#include "gui/print/print_report.h"

#include <QPrintDialog>
#include <QPrinter>

#include "core/print/report_rows.h"
#include "gui/base/application.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "gui/print/report_preview.h"
#include "print_qt/report_painter.h"

namespace rk {

namespace {

// The preview window of `parent`, built at its first use and kept with it.
ReportPreviewDialog& Preview(QWidget& parent)
{
    // Only a direct child is looked for: the first call for a parent creates the preview, and each
    // later call finds and reuses it.
    if (auto* kept = parent.findChild<ReportPreviewDialog*>(QString(), Qt::FindDirectChildrenOnly))
        return *kept;
    // The parent owns the new dialog, which is what lets the lookup above find it next time.
    return *new ReportPreviewDialog(&parent);
}

}  // namespace

void FillReportDatasets()
{
    FillReportDatasets(App().PrintData, AllData(), Messages());
}

std::vector<ReportPage> PrepareReport(const LocalDateTime& now)
{
    FillReportDatasets();
    return LayoutReport(App().PrintData, now, SystemPageSetup());
}

void PrintReport(QWidget& parent, const QString& dataFile, bool preview)
{
    // Earlier pages are never kept: every run makes its pages anew from fresh datasets.
    std::vector<ReportPage> pages = PrepareReport(CurrentLocalTime());
    if (preview) {
        ReportPreviewDialog& dialog = Preview(parent);
        dialog.ShowPages(std::move(pages), dataFile);
        ExecModal(dialog);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(ToQ(AllData().ProductTitle));
    QPrintDialog dialog(&printer, &parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // The dialog offers pages 1 to the page count.
    dialog.setMinMax(1, static_cast<int>(pages.size()));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    // With no page range chosen, both bounds go to the painter as 0; with one, they are the
    // dialog's 1-based from and to pages.
    if (!PaintReport(printer, pages, range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        ShowError(ToQ(FillNote(Messages().Text(Note::PrintFailed), {ToStd(printer.printerName())})));
}

}  // namespace rk
