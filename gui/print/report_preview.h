#pragma once
// The preview window of the report: Qt's print preview (print, zoom, page navigation, page
// setup) opened at 100 %, with an "Export to PDF" button that writes the same pages.
// Its own texts (the caption, the export button, the export error) come from section
// [fReportPreview] of the language file; Qt's buttons follow Qt's translation.
//
// The program builds it once and refreshes it for every opening (ShowPages): Qt's preview
// loads its icons anew each time one is constructed, so a new window per opening would make
// the program grow with every preview.

#include <QPrintPreviewDialog>
#include <memory>
#include <vector>

#include "core/print/report_layout.h"

class QAction;
class QLabel;
class QPrintPreviewWidget;

namespace rk {

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT

public:
    // With a printer of its own; nothing to show until ShowPages.
    explicit ReportPreviewDialog(QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    // Makes the window as a new one would be for `pages`: the report's page layout and document
    // name on its printer, the texts of the current language, 100 %, the pages drawn anew.
    // `dataFile` (may be empty): the PDF export is suggested beside it.
    void ShowPages(std::vector<ReportPage> pages, const QString& dataFile);

    const std::vector<ReportPage>& Pages() const { return pages_; }
    QPrintPreviewWidget* Preview() const { return preview_; }
    QAction* ExportAction() const { return exportAction_; }

    // Asks for a file name and writes the pages as a PDF there; a failure is reported.
    void ExportPdf();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReportPreviewDialog(std::unique_ptr<QPrinter> printer, QWidget* parent);

    std::unique_ptr<QPrinter> printer_;
    std::vector<ReportPage> pages_;
    QString dataFile_;  // the PDF export is suggested beside it
    QPrintPreviewWidget* preview_ = nullptr;
    QAction* exportAction_ = nullptr;
    QLabel* lExportError_ = nullptr;  // hidden: the text of a failed export
    // The built-in texts, put back before each translation (a language file may lack a key).
    QString caption_, exportText_, exportErrorText_;
    bool shown_ = false;
};

}  // namespace rk
