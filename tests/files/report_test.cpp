/*
 * Checks the program's text outputs against exact strings: the channel CSV export, the escaping of
 * text for display, the naming of memory addresses, and the dump, diff and summary of a memory
 * image. Each test starts from StartedModel, changes a few records or bytes, and compares the text
 * it gets. Memory and View pass the radio memory part of the plain layout to the report functions.
 */
#include <gtest/gtest.h>

#include "files/channel_csv.h"
#include "files/data_file.h"
#include "files/address_names.h"
#include "files/memory_report.h"
#include "files/shown_text.h"
#include "files_fixtures.h"

namespace rqm47 {
namespace {

using test::StartedModel;

Bytes Memory(const RadioModel& model) {
    const Bytes plain = PlainLayout(model);
    // The first 16 bytes of the plain layout come before the radio memory and are dropped.
    return Bytes(plain.begin() + 16, plain.end());
}

MemoryView View(const Bytes& memory) {
    // The view always spans kRadioMemorySize bytes, so the buffer must hold at least that many.
    return MemoryView(memory.data(), kRadioMemorySize);
}

// Language 0 gives English headers and 1 gives Chinese; with no rows, only the header line comes
// out.
TEST(ChannelCsvTest, HeadersInBothLanguages) {
    const std::vector<ChannelRow> none;
    EXPECT_EQ(ChannelCsv(none, 0),
              "CH,RX Freq,TX Freq,Decode,Encode,TX Power,Scan Add,W/N,CH.Name,SignalCode,PTT ID\n");
    EXPECT_EQ(ChannelCsv(none, 1),
              "信道,接收频率,发射频率,解码,编码,发射功率,扫描添加,宽窄带,信道名,信令码,PTT ID\n");
}

TEST(ChannelCsvTest, UsedRowsWithTheGridTextsQuotedWhereNeeded) {
    RadioModel model = StartedModel();
    test::SetRecordHex(model, 2, "43 51 25 00 43 51 25 00 70 06 FF FF 3B 0E FF FF");
    EncodeChannelName(model, 2, "A,\"B\"");
    // Record 5 has its TX bytes erased, so its TX Freq and Encode columns come out empty.
    test::SetRecordHex(model, 5, "14 55 00 00 FF FF FF FF FF FF FF FF 04 00 FF FF");
    EncodeChannelName(model, 5, "PLAIN");
    const auto rows = RefreshAllChannels(model).rows;
    const std::string csv = ChannelCsv(rows, 0);
    // Skips the header line. Only the two used records become rows, and the name holding a comma
    // and quotes is wrapped in quotes with each inner quote doubled.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1),
              "2,435.12500,435.12500,67.0,None,Low,Del,Narrow,\"A,\"\"B\"\"\",15,Both\n"
              "5,145.50000,,None,,High,Add,Wide,PLAIN,1,Off\n");
    EXPECT_EQ(CsvField("line\nbreak"), "\"line\nbreak\"");
    // Only characters such as a line break cause quoting; leading and trailing spaces are kept
    // unquoted.
    EXPECT_EQ(CsvField(" spaced "), " spaced ");
}

// Control bytes come out as \x and two upper-case hex digits, and a name starting with =, +, - or
// @ gets an apostrophe in front; an = inside a name is left as it is.
TEST(ChannelCsvTest, NamesAreEscapedAndKeptFromRunningAsFormulas) {
    const struct {
        std::string_view name;
        const char* listed;
    } cases[] = {
        {"\x1B[2J", "\\x1B[2J"},
        {std::string_view("A\0\a\tB", 5), "A\\x00\\x07\\x09B"},
        {"=1+2", "'=1+2"},
        {"+CH", "'+CH"},
        {"-5", "'-5"},
        {"@SUM", "'@SUM"},
        {"A=B", "A=B"},
        {"\xC2\x81\xC3\xA9", "\\x81\xC3\xA9"},  // a C1 control character, then e acute
    };
    for (const auto& c : cases) {
        // A fresh model for each case, so one case's name cannot carry into the next.
        RadioModel model = StartedModel();
        test::SetRecordHex(model, 1, "14 55 00 00 FF FF FF FF FF FF FF FF 04 00 FF FF");
        ASSERT_TRUE(EncodeChannelName(model, 1, c.name)) << c.listed;
        const std::string csv = ChannelCsv(RefreshAllChannels(model).rows, 0);
        EXPECT_EQ(csv.substr(csv.find('\n') + 1),
                  std::string("1,145.50000,,None,,High,Add,Wide,") + c.listed + ",1,Off\n");
    }
}

// Valid UTF-8 passes through, four-byte sequences included; each byte of an invalid sequence
// (overlong, surrogate or cut short) and each control character, DEL included, is escaped on its
// own.
TEST(ShownTextTest, EscapesControlCharactersAndBytesThatAreNotUtf8) {
    const struct {
        std::string_view text;
        const char* shown;
    } cases[] = {
        {"radio.dat", "radio.dat"},
        {"caf\xE9.dat", "caf\\xE9.dat"},
        {"caf\xC3\xA9 \xE4\xBF\xA1\xE9\x81\x93", "caf\xC3\xA9 \xE4\xBF\xA1\xE9\x81\x93"},
        {"a\nb\rc\x7F", "a\\x0Ab\\x0Dc\\x7F"},
        {"\xC0\xAF", "\\xC0\\xAF"},              // overlong
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},      // a surrogate
        {"\xE4\xBF", "\\xE4\\xBF"},              // cut short
        {"\xF0\x9F\x93\xBB", "\xF0\x9F\x93\xBB"},  // four bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
    }
}

// The bits pick which fields of the byte are named, and 0xFF names them all. Settings keys come
// first; a byte no key covers gets a place name such as "options record byte 0"; addresses outside
// every record give nothing. Channel n's record starts at n times 16, so 0x057 is channel 5 byte
// 7. Names take 7 bytes each from 0x8C0, so channel 3 spans 0x8CE to 0x8D4.
TEST(AddressNamesTest, SettingsKeysWhereATableCoversTheBitsAndPlacesElsewhere) {
    using Names = std::vector<std::string>;
    const struct {
        int address;
        std::uint8_t bits;
        Names names;
    } cases[] = {
        {0x000, 0xFF, {}},
        {0x010, 0xFF, {"channel 1 RX frequency"}},
        {0x057, 0xFF, {"channel 5 TX frequency"}},
        {0x059, 0xFF, {"channel 5 decode tone"}},
        {0x05B, 0xFF, {"channel 5 encode tone"}},
        {0x05C, 0xFF, {"channel 5 flags"}},
        {0x05D, 0xFF, {"channel 5 signal code"}},
        {0x80F, 0xFF, {"channel 128 panel byte"}},
        {0x810, 0xFF, {}},
        {0x820, 0xFF, {"scan-mode", "key-lock", "auto-key-lock", "channel-display-a", "vfo-a-band",
                       "options record byte 0"}},
        {0x820, 0x04, {"vfo-a-band"}},
        {0x820, 0x08, {"options record byte 0"}},
        {0x824, 0xFF, {"squelch-level", "vox"}},
        {0x824, 0x10, {"vox"}},
        {0x821, 0x40, {"tx-under-dual-watch"}},
        {0x82D, 0xFF, {"cht"}},
        {0x827, 0xFF, {"options record byte 7"}},
        {0x839, 0xFF, {"fm-preset"}},
        {0x822, 0x30, {"side-tone"}},
        {0x82C, 0xC0, {"ani-on-press", "ani-on-release"}},
        {0x83B, 0xFF, {"vfo-a-step"}},
        {0x83F, 0xFF, {"vfo-a-offset"}},
        {0x846, 0xFF, {"power-on-message"}},
        {0x847, 0xFF, {"power-on message record byte 7"}},
        {0x8B3, 0xFF, {"fm-25"}},
        {0x8B4, 0xFF, {}},
        {0x8C0, 0xFF, {"channel 1 name"}},
        {0x8CE, 0xFF, {"channel 3 name"}},
        {0x8D4, 0xFF, {"channel 3 name"}},
        {0x912, 0xFF, {"channel 12 name"}},
        {0xC3F, 0xFF, {"channel 128 name"}},
        // A side's keys name both of its band records; the derived TX frequency keeps its place.
        {0xC40, 0xFF, {"vfo-a-frequency"}},
        {0xC53, 0xFF, {"vfo-a-frequency"}},
        {0xC44, 0xFF, {"VFO-A VHF TX frequency"}},
        {0xC5C, 0x30, {"vfo-a-power", "vfo-a-bandwidth"}},
        {0xC5C, 0x0F, {"VFO-A UHF flags"}},
        {0xC7D, 0xFF, {"vfo-b-signal-code"}},
        {0xC7E, 0xFF, {"VFO-B UHF panel switches"}},
        {0xD02, 0xFF, {"VHF band RX upper limit"}},
        {0xD18, 0xFF, {"embedded-message", "UHF band base"}},  // one record, two meanings
        {0xD1F, 0xFF, {"embedded-message", "UHF band byte 15"}},
        {0xD21, 0xFF, {"dtmf-interval"}},
        {0xD22, 0xFF, {"DTMF settings record byte 2"}},
        {0xE04, 0xFF, {"ani-code"}},
        {0xE05, 0xFF, {}},
        {0xE08, 0xFF, {"dtmf-code-1"}},
        {0xE0D, 0xFF, {"DTMF code memory 1"}},  // the three bytes after the digits
        {0xE7F, 0xFF, {"DTMF code memory 15"}},
        {0xF00, 0xFF, {"disc-gain-wide"}},  // the tuning table names its bytes
        {0xFFF, 0xFF, {"tuning values"}},  // a byte of records 240-255 no tuning field has
        {0x1000, 0xFF, {}},
    };
    for (const auto& c : cases) {
        // The address is printed in hex on failure so it matches the table.
        EXPECT_EQ(AddressNames(c.address, c.bits), c.names) << std::hex << c.address;
    }
}

TEST(MemoryReportTest, DumpHas256LinesOfSixteenBytes) {
    RadioModel model = StartedModel();
    // A byte that differs from FF makes the last line recognisable.
    model.radioImage.SetAddress(0xFF0, 0x0A);
    const std::string dump = MemoryDump(View(Memory(model)));
    // 256 lines of 16 bytes cover the 4096-byte image.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 256);
    EXPECT_NE(dump.find("\n820: 09 1E 73 5E 05 03 05 00 00 00 3D 05 B8 7F FF FF\n"),
              std::string::npos);
    // The last line is 53 characters: "FF0: " is 5, the 16 bytes with spaces between them are 47,
    // plus the newline.
    EXPECT_EQ(dump.substr(dump.size() - 53),
              "FF0: 0A FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF\n");
}

TEST(MemoryReportTest, DiffPrintsOneLinePerRunWithItsFields) {
    const RadioModel before = StartedModel();
    RadioModel after = before;
    test::SetRecordHex(after, 5, "43 51 25 00 43 51 25 00 FF FF FF FF FF FF FF FF");
    // Only the changed bits are named, so the squelch change names squelch-level and not vox,
    // which AddressNames gives for the whole byte.
    after.radioImage.SetAddress(0x824, 0x06);  // squelch 5 -> 6, VOX as it was
    after.radioImage.SetAddress(0x82D, 0x0F);
    EncodeChannelName(after, 12, "AB");
    after.radioImage.SetAddress(0x000, 0x00);
    const Bytes a = Memory(before);
    const Bytes b = Memory(after);
    // Adjacent changed bytes merge into one address and length run; channel 5 changes 8 bytes
    // because its other 8 stay FF. Channel 12's name starts at 0x8C0 plus 11 times 7, which is
    // 0x90D.
    EXPECT_EQ(DifferingRuns(View(a), View(b)),
              (std::vector<DifferingRun>{{0x000, 1}, {0x050, 8}, {0x824, 1}, {0x82D, 1}, {0x90D, 2}}));
    // Each run prints old bytes, an arrow and new bytes, then two spaces and its field names; a
    // run with no names, such as 0x000, ends after the bytes. Identical images give an empty diff.
    EXPECT_EQ(MemoryDiff(View(a), View(b)),
              "000: FF -> 00\n"
              "050: FF FF FF FF FF FF FF FF -> 43 51 25 00 43 51 25 00  "
              "channel 5 RX frequency, channel 5 TX frequency\n"
              "824: 05 -> 06  squelch-level\n"
              "82D: 7F -> 0F  cht\n"
              "90D: FF FF -> 41 42  channel 12 name\n");
    EXPECT_EQ(MemoryDiff(View(a), View(a)), "");
}

TEST(MemoryReportTest, SummaryOfTheDefaultAndAFullImage) {
    RadioModel model = StartedModel();
    EXPECT_EQ(ImageSummary(model, RefreshAllChannels(model).rows),
              "Channel count: 128\n"
              "Used channels: 0\n"
              "VHF band: RX 136-175 MHz, TX 136-175 MHz\n"
              "UHF band: RX 400-480 MHz, TX 400-480 MHz\n"
              "Power-on message: WELCOME\n"
              "VFO-A: VHF 136.00000 MHz\n"
              "VFO-B: UHF 400.00000 MHz\n");

    RadioModel full = test::FullChannelModel();
    // A stored 99 is shown as a channel count of 100.
    full.radioImage.Set(kOptionsRecord, kChannelCountByte, 99);
    // 0x0D has the 0x04 bit set, the bit AddressNames calls vfo-a-band.
    full.radioImage.Set(kOptionsRecord, 0, 0x0D);  // VFO-A on UHF
    for (int n : {3, 4, 5, 50}) {
        // Erasing four of the 128 records leaves 124, and the list shows the gaps as ranges.
        full.radioImage.FillRecord(n, kErased);
    }
    // The third message byte becomes 0x01, which the summary shows escaped in place of the L.
    full.radioImage.Set(kPowerOnMessageRecord, 2, 0x01);
    const std::string summary = ImageSummary(full, RefreshAllChannels(full).rows);
    EXPECT_NE(summary.find("Channel count: 100\n"), std::string::npos);
    EXPECT_NE(summary.find("Used channels: 124 (1-2, 6-49, 51-128)\n"), std::string::npos);
    EXPECT_NE(summary.find("Power-on message: WE\\x01COME\n"), std::string::npos);
    EXPECT_NE(summary.find("VFO-A: UHF 400.00000 MHz\n"), std::string::npos);
}

}  // namespace
}  // namespace rqm47
