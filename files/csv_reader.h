#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rqm47 {

// One record of a CSV text: the line it starts on (1-based) and its fields, unquoted.
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// Reads a CSV text as RFC 4180 describes it, and as spreadsheets write it: a UTF-8 byte-order
// mark at the start is dropped; records end with LF, CRLF or a lone CR; a field that starts
// with a quote runs to the next single quote, holding commas, line breaks and doubled quotes
// (one quote each); text after that closing quote belongs to the field; a quote inside an
// unquoted field is an ordinary character. An empty line is a record with one empty field.
// Gives nothing, and `unclosedLine` the line where it opened, when a quoted field is never
// closed.
std::optional<std::vector<CsvRecord>> ReadCsv(std::string_view text, int* unclosedLine = nullptr);

}  // namespace rqm47
