#pragma once
// The two in-memory datasets the printed summary is made from: HeaderRecords holds the one page-header
// record, LineRecords one record per printed line. FillReportDatasets (core/print/report_rows.h)
// makes them from the image; the report reads them.

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

struct PrintHeaderRecord {  // HeaderRecords
    std::string Title, AField, AValue, BField, BValue, CField, CValue, DField, DValue;
};

struct PrintLineRecord {      // LineRecords
    std::int32_t TypeID = 0;  // 9 function settings, 8 channels
    std::string TypeName, AField, AValue, BField, BValue;
};

// Group numbers of the body lines.
constexpr std::int32_t PrintGroupFunctions = 9;
constexpr std::int32_t PrintGroupChannels = 8;

struct PrintDatasets {
    std::vector<PrintHeaderRecord> HeaderRecords;
    std::vector<PrintLineRecord> LineRecords;

    void Clear()
    {
        LineRecords.clear();
        HeaderRecords.clear();
    }
};

}  // namespace rk
