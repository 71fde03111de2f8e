/*
 * Tests the data file: the radio memory in a plain layout, passed through EliminatorEncode. The
 * layout is a 16-byte header of six magic letters and ten free bytes, then every address in order.
 * Loading decodes and checks it, copies the records in, derives bands, refreshes channels and
 * takes the saved snapshot; a malformed or unreadable file leaves image, snapshot and bands as
 * they were. Saving replaces the target's contents, keeps its permissions, writes through symbolic
 * links and takes the snapshot; a failed save keeps both the old file and the snapshot.
 */
#include "files/data_file.h"

#include <gtest/gtest.h>


#include "files_fixtures.h"
#include "model/catalogue.h"

namespace rqm47 {
namespace {

namespace fs = std::filesystem;
using test::StartedModel;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

// Takes its argument by value, so the caller's plain bytes stay as they were.
Bytes Encoded(Bytes plain) {
    EliminatorEncode(plain);
    return plain;
}

// Everything loading may change.
struct ModelState {
    RadioImage image;
    RadioImage saved;
    BandTable bands;
    explicit ModelState(const RadioModel& m)
        : image(m.radioImage), saved(m.savedImage), bands(m.bands) {}
    bool operator==(const ModelState&) const = default;
};

TEST(PlainLayoutTest, MagicTenErasedBytesThenRadioAddressOrder) {
    RadioModel model = test::FullChannelModel();
    model.radioImage.SetAddress(0xFFF, 0x5A);
    const Bytes plain = PlainLayout(model);
    ASSERT_EQ(plain.size(), kPlainFileSize);
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + 16),
              (Bytes{'R', 'A', 'V', 'A', 'R', 'A', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF}));
    // Byte 16 + a of the layout holds address a, for every address.
    for (int a = 0; a < kRadioMemorySize; ++a) {
        ASSERT_EQ(plain[16 + static_cast<std::size_t>(a)], model.radioImage.AtAddress(a)) << a;
    }
}

TEST(DataFileFixtureTest, DefaultAndFullImagesEncodeToTheStoredFiles) {
    // Regression guard: these files must keep opening the same way.
    EXPECT_EQ(EncodeDataFile(StartedModel()), ReadAll(test::TestDataPath("default.dat")));
    EXPECT_EQ(EncodeDataFile(test::FullChannelModel()), ReadAll(test::TestDataPath("full.dat")));
}

TEST(LoadDataFileTest, RestoresRecords0To255AndLeavesTheRestAlone) {
    RadioModel source = test::FullChannelModel();
    for (int r = 232; r < 256; ++r) {  // never sent to the radio, but kept in files
        source.radioImage.FillRecord(r, static_cast<std::uint8_t>(r));
    }
    const Bytes file = EncodeDataFile(source);

    RadioModel model = StartedModel();
    // Record 300 lies past the records a load restores and must keep 0x42; record 5 is zeroed
    // first, so matching the source afterwards shows the file's contents were written.
    model.radioImage.FillRecord(300, 0x42);
    model.radioImage.FillRecord(5, 0x00);
    ChannelRefresh refreshed;
    ASSERT_FALSE(LoadDataFileBytes(model, file, &refreshed));
    const ChannelRows& rows = refreshed.rows;
    for (int r = 0; r < kRadioRecordCount; ++r) {
        ASSERT_TRUE(std::ranges::equal(model.radioImage.Record(r), source.radioImage.Record(r)))
            << "record " << r;
    }
    EXPECT_EQ(model.radioImage.At(300, 0), 0x42);
    // Loading ends by taking the snapshot, so nothing reads as modified.
    EXPECT_FALSE(IsImageModified(model));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kChannelCount));
    EXPECT_TRUE(rows[0].used);
    EXPECT_EQ(rows[0][GridColumn::kName], "CH1");
}

TEST(LoadDataFileTest, DerivesBandsRefreshesChannelsThenTakesTheSnapshot) {
    RadioModel source = StartedModel();
    test::SetRecordHex(source, 3, "FF FF FF FF 14 50 00 00 12 34 56 78 04 00 FF FF");
    test::SetRecordHex(source, 4, "14 55 00 00 FF FF FF FF 70 06 70 06 04 00 FF FF");
    test::SetRecordHex(source, kVhfBandRecord, "14 40 14 80 14 40 14 80 14 40 FF FF FF FF FF FF");

    RadioModel model = StartedModel();
    ChannelRefresh refreshed;
    ASSERT_FALSE(LoadDataFileBytes(model, EncodeDataFile(source), &refreshed));
    const ChannelRows& rows = refreshed.rows;
    // The band record set above gives VHF RX low 144 and VHF TX high 148.
    EXPECT_EQ(model.bands.low[kVhfRx], 144);
    EXPECT_EQ(model.bands.high[kVhfTx], 148);
    // A channel without RX frequency is erased; one without TX loses its TX side.
    EXPECT_EQ(test::RecordHex(model, 3), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(test::RecordHex(model, 4), "14 55 00 00 FF FF FF FF 70 06 FF FF 04 00 FF FF");
    EXPECT_FALSE(rows[2].used);
    EXPECT_EQ(rows[3][GridColumn::kRxFrequency], "145.50000");
    EXPECT_FALSE(IsImageModified(model));  // the refresh's erasures are not changes
}

TEST(LoadDataFileTest, AcceptsAnyHeaderFillAndAPlainFileWithCountZero) {
    Bytes plain = PlainLayout(test::FullChannelModel());
    // Header bytes 6 to 15 are accepted whatever they hold.
    for (std::size_t i = 6; i < 16; ++i) {
        plain[i] = static_cast<std::uint8_t>(i);
    }
    Bytes unencoded = plain;
    // A trailing pass count of 0 means no passes, so the plain layout is read as it is.
    unencoded.push_back(0);
    for (const Bytes& file : {Encoded(plain), unencoded}) {
        RadioModel model = StartedModel();
        ASSERT_FALSE(LoadDataFileBytes(model, file));
        EXPECT_EQ(model.radioImage.At(1, 0), 0x43);
    }
}

TEST(LoadDataFileTest, MalformedFilesLeaveTheModelUntouched) {
    const Bytes good = EncodeDataFile(test::FullChannelModel());
    Bytes plain = PlainLayout(test::FullChannelModel());
    auto withPlain = [&plain](auto change) {
        Bytes p = plain;
        change(p);
        return Encoded(p);
    };
    Bytes countTooLarge = good;
    // The last byte is the pass count; one pass more than the data holds must be refused.
    ++countTooLarge.back();
    Bytes absurdHeader = good;
    // The first pass's three-byte control count is set to 0xFFFFFF; below, its three-byte
    // eliminated count gets the same value.
    absurdHeader[0] = absurdHeader[1] = absurdHeader[2] = 0xFF;
    Bytes absurdCount = good;
    absurdCount[4] = absurdCount[5] = absurdCount[6] = 0xFF;

    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"one zero byte (decodes to nothing)", {0}},
        {"truncated", Bytes(good.begin(), good.end() - 40)},
        {"pass count larger than the data supports", countTooLarge},
        {"absurd control count", absurdHeader},
        {"absurd eliminated count", absurdCount},
        {"magic in lower case", withPlain([](Bytes& p) { p[0] = 'r'; })},
        {"other magic", withPlain([](Bytes& p) { p[5] = 'B'; })},
        {"one byte short", withPlain([](Bytes& p) { p.pop_back(); })},
        {"one byte long", withPlain([](Bytes& p) { p.push_back(0xFF); })},
        {"longer than any data file", Bytes(kMaxDataFileSize + 1, 0)},
    };
    // Every case is a wrong file type with a non-empty detail, and it leaves the unsaved change
    // and the rest of ModelState untouched.
    for (const auto& c : cases) {
        RadioModel model = StartedModel();
        model.radioImage.Set(1, 0, 0x12);  // unsaved change, must survive
        const ModelState before(model);
        const auto error = LoadDataFileBytes(model, c.file);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->kind, FileErrorKind::kIncorrectFileType) << c.what;
        EXPECT_EQ(error->message, "Incorrect File Type.") << c.what;
        EXPECT_FALSE(error->detail.empty()) << c.what;
        EXPECT_TRUE(ModelState(model) == before) << c.what;
    }

    // The message follows the model's language through the catalogue.
    RadioModel chinese = StartedModel();
    chinese.languageIndex = 1;
    EXPECT_EQ(LoadDataFileBytes(chinese, Bytes{})->message,
              CatalogueText(TextId::kIncorrectFileType, 1));
}

TEST(LoadDataFileTest, ReportsFilesThatCannotBeRead) {
    TempFolder folder;
    RadioModel model = StartedModel();
    const ModelState before(model);
    // Readable but not a data file, so it is refused as a wrong type, not as unreadable.
    WriteAll(folder / "big.dat", Bytes(100'000, 0));
    const struct {
        fs::path file;
        FileErrorKind kind;
        const char* message;
    } cases[] = {
        {folder / "missing.dat", FileErrorKind::kCannotRead, "No such file or directory"},
        {folder.path(), FileErrorKind::kCannotRead, "Is a directory"},
        {folder / "big.dat", FileErrorKind::kIncorrectFileType, "Incorrect File Type."},
    };
    for (const auto& c : cases) {
        const auto error = LoadDataFile(model, c.file);
        ASSERT_TRUE(error.has_value()) << c.file;
        EXPECT_EQ(error->kind, c.kind) << c.file;
        EXPECT_EQ(error->message, c.message) << c.file;
    }
    // None of the three failed loads changed the model.
    EXPECT_TRUE(ModelState(model) == before);
}

TEST(SaveDataFileTest, ReplacesTheFileKeepsItsPermissionsAndTakesTheSnapshot) {
    TempFolder folder;
    const fs::path target = folder / "radio.dat";
    // An existing file with other contents and narrowed permissions: the save must replace the
    // bytes but keep the mode.
    WriteAll(target, Bytes(9000, 0xAB));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    RadioModel model = test::FullChannelModel();
    ASSERT_TRUE(IsImageModified(model));
    ASSERT_FALSE(SaveDataFile(model, target));
    EXPECT_FALSE(IsImageModified(model));
    EXPECT_EQ(ReadAll(target), EncodeDataFile(model));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A single entry means the save left no temporary file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // Loading the saved file gives the same plain layout, so save and load agree.
    RadioModel loaded = StartedModel();
    ASSERT_FALSE(LoadDataFile(loaded, target));
    EXPECT_EQ(PlainLayout(loaded), PlainLayout(model));
}

TEST(SaveDataFileTest, WritesThroughASymbolicLink) {
    TempFolder folder;
    WriteAll(folder / "real.dat", Bytes{1, 2, 3});
    fs::create_symlink(folder / "real.dat", folder / "link.dat");
    RadioModel model = StartedModel();
    ASSERT_FALSE(SaveDataFile(model, folder / "link.dat"));
    // The link stays a link, and the file it points to gets the new contents.
    EXPECT_TRUE(fs::is_symlink(folder / "link.dat"));
    EXPECT_EQ(ReadAll(folder / "real.dat"), EncodeDataFile(model));
}

TEST(SaveDataFileTest, AFailedSaveKeepsTheOldFileAndTheSnapshot) {
    TempFolder folder;
    WriteAll(folder / "plain-file", Bytes{1, 2, 3});
    fs::create_directory(folder / "folder.dat");
    WriteAll(folder / "folder.dat" / "inside", Bytes{4, 5});
    const struct {
        const char* what;
        fs::path target;
        const char* message;
    } cases[] = {
        {"parent is a regular file", folder / "plain-file" / "radio.dat", "Not a directory"},
        {"folder does not exist", folder / "nowhere" / "radio.dat", "No such file or directory"},
        {"target is a folder", folder / "folder.dat", "Is a directory"},
    };
    for (const auto& c : cases) {
        RadioModel model = test::FullChannelModel();
        const auto error = SaveDataFile(model, c.target);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->kind, FileErrorKind::kCannotWrite) << c.what;
        EXPECT_EQ(error->message, c.message) << c.what;
        // A failed save takes no snapshot, so the changes still count as unsaved.
        EXPECT_TRUE(IsImageModified(model)) << c.what;
    }
    // The old contents are where they were and no temporary file is left behind.
    EXPECT_EQ(ReadAll(folder / "plain-file"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadAll(folder / "folder.dat" / "inside"), (Bytes{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace rqm47
