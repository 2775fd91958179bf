#pragma once
// The preview window of the report: Qt's print preview (print, zoom, page navigation, page
// setup) opened at 100 %, with an "Export to PDF" button that writes the same pages.

#include <QPrintPreviewDialog>
#include <vector>

#include "core/print/report_layout.h"

class QAction;
class QPrintPreviewWidget;

namespace rk {

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT

public:
    // `printer` must outlive the dialog; its page layout is the report's.
    ReportPreviewDialog(std::vector<ReportPage> pages, QPrinter* printer, QWidget* parent = nullptr);

    const std::vector<ReportPage>& Pages() const { return pages_; }
    QPrintPreviewWidget* Preview() const { return preview_; }
    QAction* ExportAction() const { return exportAction_; }

    // Asks for a file name and writes the pages as a PDF there; a failure is reported.
    void ExportPdf();

private:
    std::vector<ReportPage> pages_;
    QPrintPreviewWidget* preview_ = nullptr;
    QAction* exportAction_ = nullptr;
};

}  // namespace rk
