/*
 * Splits delimited text into records of fields and writes fields back. ParseCsv reads the text in
 * one pass, with a flag for being inside quotes; endRecord closes a record at each unquoted line
 * feed and once at the end, and drops records whose lines held nothing. A quote left open discards
 * every record and reports the line it opened on. CsvLine joins fields, each quoted by CsvField
 * only when needed.
 */
#include "core/common/csv_text.h"

namespace rk {

CsvParse ParseCsv(std::string_view text, char separator)
{
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom)
        text.remove_prefix(Bom.size());

    CsvParse result;
    CsvRecord record;
    std::string field;
    int line = 1;
    record.line = 1;
    bool quoted = false;    // inside a quoted field
    bool lineEmpty = true;  // nothing but the line break on the current record's line(s)
    // The line the latest quote opened on, reported when it is never closed.
    int quoteLine = 0;

    // The pending field is always pushed, so "a,b" gives two fields; the next record's line is
    // taken after the line count has grown.
    auto endRecord = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        if (!lineEmpty)
            result.records.push_back(std::move(record));
        record = {};
        record.line = line;
        lineEmpty = true;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes give one literal quote. A lone quote closes the quoting, and what
                // follows joins the same field: "ab"c reads as abc.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
                continue;
            }
            // Counted so that later records keep their true starting lines.
            if (c == '\n')
                ++line;
            field += c;
            continue;
        }
        if (c == separator) {
            record.fields.push_back(std::move(field));
            field.clear();
            lineEmpty = false;
            continue;
        }
        switch (c) {
        // A quote opens quoting even mid-field: a"b,c"d is the single field ab,cd.
        case '"':
            quoted = true;
            quoteLine = line;
            lineEmpty = false;
            break;
        case '\r':
            // Part of a CRLF line end; a lone CR inside a line is kept as text.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                break;
            field += c;
            lineEmpty = false;
            break;
        case '\n':
            ++line;
            endRecord();
            break;
        default:
            field += c;
            lineEmpty = false;
            break;
        }
    }
    if (quoted) {
        result.records.clear();
        result.unclosedQuoteLine = quoteLine;
        return result;
    }
    // After a final line feed this record is empty and is dropped.
    endRecord();  // the last line, without a line break
    return result;
}

std::string CsvField(std::string_view value, char separator)
{
    // a"b is written as "a""b".
    if (value.find_first_of("\"\r\n") == std::string_view::npos &&
        value.find(separator) == std::string_view::npos)
        return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += CsvField(fields[i], separator);
    }
    out += '\n';
    return out;
}

}  // namespace rk
