/*
 * Checks that ReadCsv splits text into records, each holding the line it starts on and its fields.
 * It covers LF, CRLF and lone CR endings, quoting, a leading byte-order mark and UTF-8. It also
 * checks that an unclosed quote is refused, with the line where the quote opened.
 */
#include "files/csv_reader.h"

#include <gtest/gtest.h>

namespace rqm47 {
namespace {

using Fields = std::vector<std::string>;

struct ReadCase {
    const char* what;
    std::string_view text;
    std::vector<CsvRecord> records;
};

TEST(CsvReaderTest, RecordsAndFields) {
    const ReadCase cases[] = {
        {"empty text", "", {}},
        {"LF, last line without a break", "a,b\nc", {{1, {"a", "b"}}, {2, {"c"}}}},
        {"CRLF and a lone CR", "a,b\r\nc\rd\r\n", {{1, {"a", "b"}}, {2, {"c"}}, {3, {"d"}}}},
        {"byte-order mark dropped", "\xEF\xBB\xBFLocation,Name\n", {{1, {"Location", "Name"}}}},
        {"empty fields and an empty line",
         ",,\n\nx,\n",
         {{1, {"", "", ""}}, {2, {""}}, {3, {"x", ""}}}},
        {"quoted comma and doubled quotes", "\"A,\"\"B\"\"\",c\n", {{1, {"A,\"B\"", "c"}}}},
        {"line break inside quotes keeps its bytes and counts lines",
         "\"one\r\ntwo\",x\ny\n",
         {{1, {"one\r\ntwo", "x"}}, {3, {"y"}}}},
        {"empty quoted field", "\"\",\"\"\n", {{1, {"", ""}}}},
        {"a quote inside an unquoted field is a character", "ab\"c,d\n", {{1, {"ab\"c", "d"}}}},
        {"text after the closing quote belongs to the field", "\"ab\"cd,e\n", {{1, {"abcd", "e"}}}},
        {"UTF-8 passes through", "\xE4\xB8\xAD,\xC3\xA9\n", {{1, {"\xE4\xB8\xAD", "\xC3\xA9"}}}},
        {"byte-order mark only at the start",
         "a\n\xEF\xBB\xBF"
         "b\n",
         {{1, {"a"}},
          {2,
           {"\xEF\xBB\xBF"
            "b"}}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto records = ReadCsv(c.text);
        ASSERT_TRUE(records.has_value());
        ASSERT_EQ(records->size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ((*records)[i].line, c.records[i].line) << "record " << i;
            EXPECT_EQ((*records)[i].fields, c.records[i].fields) << "record " << i;
        }
    }
}

TEST(CsvReaderTest, UnclosedQuoteIsRefusedWithItsLine) {
    for (const auto& [text, line] : {std::pair<std::string_view, int>{"a\nb,\"open\n\nmore", 2},
                                     {"\"", 1},
                                     {"x\n\"a\"\"", 2}}) {
        int unclosed = 0;
        EXPECT_FALSE(ReadCsv(text, &unclosed).has_value()) << text;
        EXPECT_EQ(unclosed, line) << text;
    }
}

}  // namespace
}  // namespace rqm47
