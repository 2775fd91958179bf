#pragma once
// Comma-separated text as spreadsheets write it: fields in double quotes may hold commas, line
// breaks and doubled quotes; lines end with CRLF or LF; a UTF-8 byte-order mark may lead. The
// same with tabs between the fields is what spreadsheets put on the clipboard.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

struct CsvRecord {
    int line = 0;  // the line of the text the record starts on, counted from 1
    std::vector<std::string> fields;
};

struct CsvParse {
    std::vector<CsvRecord> records;  // lines holding nothing at all are left out
    // The line a quoted field opens on when its closing quote is missing; then `records` is
    // empty, since where the rest of the text belongs cannot be known.
    std::optional<int> unclosedQuoteLine;
};

CsvParse ParseCsv(std::string_view text, char separator = ',');

// One field as written: in double quotes (inner quotes doubled) when it holds the separator, a
// quote or a line break, otherwise as it is.
std::string CsvField(std::string_view value, char separator = ',');
// The fields joined by the separator, ending with a line feed.
std::string CsvLine(const std::vector<std::string>& fields, char separator = ',');

}  // namespace rk
