#pragma once
// Paints the laid-out report pages (core/print/report_layout.h) onto a printer, the preview or
// a PDF. Nothing is decided here beyond turning millimetres and template pixels into device
// units and picking installed fonts for the template's font names.

#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <vector>

#include "core/print/report_layout.h"

class QPagedPaintDevice;

namespace rk {

// The paper of the system's locale (PageSetupForCountry of its country): what the preview, the
// printer and a PDF start from, and what the pages are laid out on.
ReportPageSetup SystemPageSetup();

// The paper, portrait, with the report's margins.
QPageLayout ReportPageLayout(const ReportPageSetup& setup = SystemPageSetup());

// The font for a template font: "宋体" falls back to an installed CJK font so Chinese texts
// render; sizes are 96 dpi pixels turned into points.
QFont ReportQFont(const ReportFont& font);

// Paints pages fromPage .. toPage (1-based; 0 for the first or the last) onto a device whose
// page layout is already set, one device page per report page. False when the device cannot
// be painted on.
bool PaintReport(QPagedPaintDevice& device, const std::vector<ReportPage>& pages, int fromPage = 0,
                 int toPage = 0);

// The pages as the bytes of a PDF document; false, with `error`, when it cannot be made.
bool MakeReportPdf(const std::vector<ReportPage>& pages, const QString& title, QByteArray& bytes,
                   QString* error = nullptr);

// The pages as a PDF file. The file is replaced only when the whole document was made; on
// failure `error` says why.
bool WriteReportPdf(const std::vector<ReportPage>& pages, const QString& path, const QString& title,
                    QString* error = nullptr);

}  // namespace rk
