/*
 * Splits CSV text into records in one forward scan of its characters. It tracks the current line
 * so each record knows where it starts and an unclosed quote can be reported. One record is always
 * under construction; each line break outside quotes moves it into the result and starts the next
 * one.
 */
#include "files/csv_reader.h"

namespace rqm47 {

std::optional<std::vector<CsvRecord>> ReadCsv(std::string_view text, int* unclosedLine) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<CsvRecord> records;
    // The record being built always holds at least one field, so fields.back() below is always
    // valid, and an empty line yields one empty field.
    CsvRecord record{1, {std::string()}};
    int line = 1;
    std::size_t i = 0;
    // Ends the line break at `i` (CR, LF or CRLF) and returns the index after it.
    const auto skipLineBreak = [&text](std::size_t at) {
        return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1;
    };
    while (i < text.size()) {
        const char c = text[i];
        std::string& field = record.fields.back();
        // Only a quote at the start of a field opens a quoted section; once text follows a closing
        // quote, the field is no longer empty, so a later quote is appended as an ordinary
        // character.
        if (c == '"' && field.empty()) {
            // Kept so that the error names the line where the quote opened, not the line where the
            // text ran out.
            const int openedOn = line;
            bool closed = false;
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (text[i] == '\r' || text[i] == '\n') {
                    const std::size_t next = skipLineBreak(i);
                    // A break inside quotes is copied as written (CRLF stays two characters), but
                    // it still counts as a line, so later records get the right line numbers.
                    field.append(text.substr(i, next - i));
                    i = next;
                    ++line;
                    continue;
                }
                field += text[i++];
            }
            if (!closed) {
                if (unclosedLine != nullptr) {
                    *unclosedLine = openedOn;
                }
                return std::nullopt;
            }
        } else if (c == ',') {
            record.fields.emplace_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            i = skipLineBreak(i);
            ++line;
            records.push_back(std::move(record));
            record = CsvRecord{line, {std::string()}};
        } else {
            field += c;
            ++i;
        }
    }
    // The last record, unless the text ended with its line break.
    if (record.fields.size() > 1 || !record.fields.front().empty() ||
        (!text.empty() && text.back() != '\n' && text.back() != '\r')) {
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace rqm47
