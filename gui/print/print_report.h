#pragma once
// File, Print (tag 7) and File, Print Preview (tag 8): the printed summary of the image.
//
// The rows come from the three editor windows as they show them (current language, current
// image): the radio information window gives the page header, the function setting window and
// the channel information window the body. A window that is not open is created for the
// purpose, never shown, and freed again, so the user's windows are the same before and after.

#include <vector>

#include "core/common/local_time.h"
#include "core/print/report_layout.h"

namespace rk {

// Clears myAdo, then myMain, and lets the three windows fill them (App().PrintData).
void FillReportDatasets();

// FillReportDatasets, then the report's pages as made at `now`.
std::vector<ReportPage> PrepareReport(const LocalDateTime& now);

// Preview: the preview window at 100 % (print, zoom, page navigation, export to PDF).
// Print: the print dialog, then the pages it chose on its printer.
void PrintReport(bool preview);

}  // namespace rk
