#pragma once
// The preview window of the report: Qt's print preview (print, zoom, page navigation, page
// setup) opened at 100 %, with an "Export to PDF" button that writes the same pages.
// Its own texts (the caption, the export button, the export error) come from section
// [fReportPreview] of the language file; Qt's buttons follow Qt's translation.

#include <QPrintPreviewDialog>
#include <vector>

#include "core/print/report_layout.h"

class QAction;
class QLabel;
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<ReportPage> pages_;
    QPrintPreviewWidget* preview_ = nullptr;
    QAction* exportAction_ = nullptr;
    QLabel* lExportError_ = nullptr;  // hidden: the text of a failed export
    bool shown_ = false;
};

}  // namespace rk
