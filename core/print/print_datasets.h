#pragma once
// The two in-memory datasets the printed summary is made from: myMain holds the one page-header
// record, myAdo one record per printed line. The windows append to them (FillPrintHeader,
// FillPrintRows); the report reads them.

#include <cstdint>
#include <string>
#include <vector>

namespace rk {

struct PrintHeaderRecord {  // myMain
    std::string Title, AField, AValue, BField, BValue, CField, CValue, DFiled, DValue;
};

struct PrintLineRecord {      // myAdo
    std::int32_t TypeID = 0;  // 9 function settings, 8 channels
    std::string TypeName, AField, AValue, BField, BValue;
};

// Group numbers of the body lines.
constexpr std::int32_t PrintGroupFunctions = 9;
constexpr std::int32_t PrintGroupChannels = 8;

struct PrintDatasets {
    std::vector<PrintHeaderRecord> myMain;
    std::vector<PrintLineRecord> myAdo;

    void Clear()
    {
        myAdo.clear();
        myMain.clear();
    }
};

}  // namespace rk
