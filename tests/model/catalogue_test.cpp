#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace rqm47 {
namespace {

TEST(CatalogueTest, HasEveryRowOfTheNineRunsAndTheProgramsOwnRows) {
    std::set<int> expected;
    const std::pair<int, int> runs[] = {{1000, 1067}, {1100, 1115}, {1200, 1258},
                                        {1300, 1336}, {1400, 1456}, {1460, 1462},
                                        {1464, 1473}, {1500, 1533}, {1600, 1732}};
    for (auto [first, last] : runs) {
        for (int id = first; id <= last; ++id) {
            expected.insert(id);
        }
    }
    // Texts of the program's own come in one run from 1800, each in both languages.
    constexpr int kOwnRowsFirst = 1800;
    std::set<int> actual;
    int chinese = 0;
    int own = 0;
    for (const auto& row : CatalogueRows()) {
        EXPECT_FALSE(row.english.empty()) << row.id;
        EXPECT_EQ(row.english.find_first_of("\t\r\n"), std::string_view::npos) << row.id;
        if (row.id >= kOwnRowsFirst) {
            EXPECT_EQ(row.id, kOwnRowsFirst + own++);
            EXPECT_FALSE(row.chinese.empty()) << row.id;
            continue;
        }
        actual.insert(row.id);
        chinese += row.chinese.empty() ? 0 : 1;
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(actual.size(), 417u);
    EXPECT_EQ(chinese, 416);
    EXPECT_FALSE(HasCatalogueRow(2628));
    EXPECT_TRUE(HasCatalogueRow(1628));
    EXPECT_FALSE(HasCatalogueRow(1457));
}

TEST(CatalogueTest, TextsAreExactInBothLanguages) {
    const struct {
        int id;
        const char* english;
        const char* chinese;
    } cases[] = {
        {1000, "&File", "文件(&F)"},
        {1104, "None", "无"},
        {1109, "ZUD Data Files (*.dat)|*.dat", nullptr},
        {1111, "File hasn't been saved, save it now?", nullptr},
        {1229, "Frequency is out of range.", "频率超出范围。"},
        {1257, " Edit", nullptr},
        {1444, "min ", nullptr},
        {1445, " mode", nullptr},
        {1515, "Store && Send", nullptr},
        {1720, "Transfering data blocks...", nullptr},
        {1710, "An insert will Cause the last Channel to be lost.Continue?",
         "插入将导致最后一个信道丢失，继续？"},
        {1732, "2Tone/5Tone", "2音/5音"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogueText(c.id, 0), c.english) << c.id;
        if (c.chinese != nullptr) {
            EXPECT_EQ(CatalogueText(c.id, 1), c.chinese) << c.id;
        }
    }
    EXPECT_TRUE(CatalogueText(1109, 1).ends_with("|*.dat"));
}

}  // namespace
}  // namespace rqm47
