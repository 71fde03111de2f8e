/*
 * Checks the text catalogue against a fixed list of ids: every id of nine inclusive runs must be
 * present, and the program's own texts from 1800 up must have both languages. It also checks that
 * names are unique, that English texts are single lines, and that chosen TextId values equal their
 * row ids, with texts matched byte for byte.
 */
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace rqm47 {
namespace {

TEST(CatalogueTest, HasEveryRowOfTheNineRunsAndTheProgramsOwnRows) {
    std::set<int> expected;
    // The runs are inclusive and together hold 417 ids: 68, 16, 59, 37, 57, 3, 10, 34 and 133; the
    // ids 1457 to 1459 and 1463 are left out.
    const std::pair<int, int> runs[] = {{1000, 1067}, {1100, 1115}, {1200, 1258},
                                        {1300, 1336}, {1400, 1456}, {1460, 1462},
                                        {1464, 1473}, {1500, 1533}, {1600, 1732}};
    for (auto [first, last] : runs) {
        for (int id = first; id <= last; ++id) {
            expected.insert(id);
        }
    }
    // Texts of the program's own have ids from 1800 up, each in both languages.
    constexpr int kOwnRowsFirst = 1800;
    std::set<int> actual;
    std::set<std::string_view> names;
    int chinese = 0;
    for (const auto& row : CatalogueRows()) {
        EXPECT_FALSE(row.english.empty()) << row.id;
        // No English text contains a tab or line break, so each one stays on a single line.
        EXPECT_EQ(row.english.find_first_of("\t\r\n"), std::string_view::npos) << row.id;
        // insert reports false for a name it has already seen, so a duplicate name fails here.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        if (row.id >= kOwnRowsFirst) {
            EXPECT_FALSE(row.chinese.empty()) << row.id;
            continue;
        }
        actual.insert(row.id);
        chinese += row.chinese.empty() ? 0 : 1;
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(actual.size(), 417u);
    // All but one of the 417 numbered rows have a Chinese text.
    EXPECT_EQ(chinese, 416);
    EXPECT_FALSE(HasCatalogueRow(2628));
    EXPECT_TRUE(HasCatalogueRow(1628));
    EXPECT_FALSE(HasCatalogueRow(1457));
}

TEST(CatalogueTest, TextIdsNameTheirRowsAndTextsAreExactInBothLanguages) {
    const struct {
        TextId textId;
        int id;
        const char* name;
        const char* english;
        const char* chinese;
    } cases[] = {
        {TextId::kMenuFile, 1000, "kMenuFile", "&File", "文件(&F)"},
        {TextId::kNone, 1104, "kNone", "None", "无"},
        {TextId::kDataFileFilter, 1109, "kDataFileFilter", "ZUD Data Files (*.dat)|*.dat", nullptr},
        {TextId::kFileNotSavedSaveNow, 1111, "kFileNotSavedSaveNow",
         "File hasn't been saved, save it now?", nullptr},
        {TextId::kIncorrectFileType, 1112, "kIncorrectFileType", "Incorrect File Type.",
         "文件类型不正确。"},
        {TextId::kFrequencyOutOfRange, 1229, "kFrequencyOutOfRange", "Frequency is out of range.",
         "频率超出范围。"},
        {TextId::kEditSuffix, 1257, "kEditSuffix", " Edit", nullptr},
        {TextId::kMinPrefix, 1444, "kMinPrefix", "min ", nullptr},
        {TextId::kModeSuffix, 1445, "kModeSuffix", " mode", nullptr},
        {TextId::kStoreAndSendCaption, 1515, "kStoreAndSendCaption", "Store && Send", nullptr},
        {TextId::kStoreAndSend, 1531, "kStoreAndSend", "Store & Send", nullptr},
        {TextId::kTransferringBlocks, 1720, "kTransferringBlocks", "Transfering data blocks...",
         nullptr},
        {TextId::kInsertLosesLastChannel, 1710, "kInsertLosesLastChannel",
         "An insert will Cause the last Channel to be lost.Continue?",
         "插入将导致最后一个信道丢失，继续？"},
        {TextId::kTwoToneFiveTone, 1732, "kTwoToneFiveTone", "2Tone/5Tone", "2音/5音"},
        {TextId::kVoxLevel, 1628, "kVoxLevel", "VOX Level", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.textId), c.id) << c.name;
        // Texts compare byte for byte, spelling, capitals and doubled ampersands included.
        EXPECT_EQ(CatalogueText(c.textId, 0), c.english) << c.id;
        // A null Chinese entry means that case checks only the English text.
        if (c.chinese != nullptr) {
            EXPECT_EQ(CatalogueText(c.textId, 1), c.chinese) << c.id;
        }
        const auto& rows = CatalogueRows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&c](const CatalogueRow& r) { return r.id == c.id; });
        ASSERT_NE(row, rows.end()) << c.id;
        EXPECT_EQ(row->name, c.name);
    }
    // Whatever the Chinese filter text holds, it still ends with the pattern after the bar.
    EXPECT_TRUE(CatalogueText(TextId::kDataFileFilter, 1).ends_with("|*.dat"));
}

}  // namespace
}  // namespace rqm47
