#pragma once
// File, Print (tag 7) and File, Print Preview (tag 8): the printed summary of the image.
//
// The rows are made from the image and the current language's captions
// (core/print/report_rows.h), the texts the three editor windows show: the page header of the
// radio information window, then the rows of the function setting window and of the channel
// information window. No window is opened, created or touched for a report.

#include <QString>
#include <QWidget>
#include <vector>

#include "core/common/local_time.h"
#include "core/print/report_layout.h"

namespace rk {

// Clears LineRecords, then HeaderRecords, and fills them (App().PrintData) in the current language.
void FillReportDatasets();

// FillReportDatasets, then the report's pages as made at `now`.
std::vector<ReportPage> PrepareReport(const LocalDateTime& now);

// Preview: the preview window at 100 % (print, zoom, page navigation, export to PDF), a child
// of `parent` kept for the next opening; its PDF is suggested beside `dataFile` (may be empty).
// Print: the print dialog over `parent`, then the pages it chose on its printer.
void PrintReport(QWidget& parent, const QString& dataFile, bool preview);

}  // namespace rk
