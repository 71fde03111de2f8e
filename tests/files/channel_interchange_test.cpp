/*
 * Tests the CSV interchange between the radio model and a file with one row per channel. The
 * export test builds channels through the same grid commits the editor uses and compares the whole
 * text. Import tests call PlanInterchangeImport on a started model, check that planning leaves the
 * image as it was, and compare one report line per data row with the grid texts of each planned
 * channel. A plan reaches the image only through ApplyInterchangeImport, after which grid rows and
 * image must agree. The fixture's model, rows and plan are shared: Import resets the plan, and
 * Planned reads what the last Import left.
 */
#include "files/channel_interchange.h"

#include <gtest/gtest.h>

#include "model/frequency.h"
#include "model/signalling_code.h"
#include "model/tone.h"
#include "support/test_support.h"

namespace rqm47 {
namespace {

using test::RecordHex;
using test::StartedModel;

// The 21 export columns in the order the export writes them; import cases put this header in front
// of their row so each of the row's 21 fields falls under a named column.
constexpr std::string_view kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n";

// A used channel as the grid stores it: frequencies, tones ("None", "88.5", "D023N"), the
// list columns and the name.
struct ChannelSpec {
    int channel;
    const char* rx;
    const char* tx;  // "" for none
    const char* decode;
    const char* encode;
    const char* power = "High";
    const char* scan = "Add";
    const char* width = "Wide";
    const char* name = "";
};

// Commits one column after another, RX before TX and the tones; an ASSERT_TRUE here returns only
// from this helper, so a refused name is recorded but the calling test still runs its comparison.
void Make(RadioModel& model, ChannelRows& rows, const ChannelSpec& s) {
    CommitReceiveFrequency(model, rows, s.channel, s.rx);
    CommitTransmitFrequency(model, rows, s.channel, s.tx);
    CommitTone(model, rows, s.channel, GridColumn::kDecode, s.decode, "None");
    // Without a TX frequency the encode cell is left alone, so the encode value of specs 7 and 14
    // is never used.
    if (*s.tx != '\0') {
        CommitTone(model, rows, s.channel, GridColumn::kEncode, s.encode, "None");
    }
    CommitListChoice(model, rows, s.channel, GridColumn::kTxPower, s.power);
    CommitListChoice(model, rows, s.channel, GridColumn::kScanAdd, s.scan);
    CommitListChoice(model, rows, s.channel, GridColumn::kBandwidth, s.width);
    ASSERT_TRUE(CommitName(model, rows, s.channel, s.name));
}

TEST(InterchangeExportTest, EveryToneModeAndDuplexKind) {
    RadioModel model = StartedModel();
    ChannelRows rows = RefreshAllChannels(model).rows;
    // Covers each tone pairing (none, CTCSS, DCS of either polarity, on one or both sides), equal,
    // shifted, split and absent TX, both settings of power, scan and width, a name needing CSV
    // quotes, and the last channel, 128.
    const ChannelSpec channels[] = {
        {1, "146.52", "146.52", "None", "None", "High", "Add", "Wide", "SIMPLEX"},
        {2, "146.94", "146.34", "None", "100.0"},
        {3, "442.1", "447.1", "123.0", "123.0"},
        {4, "440.0125", "445.0125", "D023N", "D023N", "Low", "Add", "Narrow"},
        {5, "145.5", "145.5", "D754I", "D754N"},
        {6, "145.5", "145.5", "71.9", "67.0"},
        {7, "145.5", "", "77.0", "None"},
        {8, "145.5", "145.5", "None", "D025I"},
        {9, "145.5", "145.5", "D026N", "None"},
        {10, "145.5", "145.5", "D031I", "82.5"},
        {11, "145.5", "145.5", "85.4", "D032N"},
        {12, "145.5", "145.5", "D043I", "D036N"},
        {13, "145.5", "435.5", "None", "None"},
        {14, "440.0", "", "None", "None", "Low", "Del", "Narrow", "A,\"B\""},
        {128, "479.99375", "400.0", "254.1", "254.1"},
    };
    for (const ChannelSpec& c : channels) {
        Make(model, rows, c);
    }
    // Traced from the specs: encode only gives Tone, equal tones TSQL, equal DCS codes DTCS.
    // Unequal pairs give Cross, with rToneFreq and DtcsCode from encode and cToneFreq and
    // RxDtcsCode from decode; DtcsPolarity is encode then decode, so D754N over D754I reads NR,
    // and CrossMode reads encode->decode with an empty side for None. Unused tone columns hold
    // 88.5, 023 and NN.
    const std::string expected =
        std::string(kHeader) +
        "1,SIMPLEX,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "2,,146.940000,-,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "3,,442.100000,+,5.000000,TSQL,123.0,123.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "4,,440.012500,+,5.000000,DTCS,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,Low,,,,,\n"
        "5,,145.500000,,0.000000,DTCS,88.5,88.5,754,NR,754,Tone->Tone,FM,5.00,,High,,,,,\n"
        "6,,145.500000,,0.000000,Cross,67.0,71.9,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "7,,145.500000,off,0.000000,Cross,88.5,77.0,023,NN,023,->Tone,FM,5.00,,High,,,,,\n"
        "8,,145.500000,,0.000000,Cross,88.5,88.5,025,RN,023,DTCS->,FM,5.00,,High,,,,,\n"
        "9,,145.500000,,0.000000,Cross,88.5,88.5,023,NN,026,->DTCS,FM,5.00,,High,,,,,\n"
        "10,,145.500000,,0.000000,Cross,82.5,88.5,023,NR,031,Tone->DTCS,FM,5.00,,High,,,,,\n"
        "11,,145.500000,,0.000000,Cross,88.5,85.4,032,NN,023,DTCS->Tone,FM,5.00,,High,,,,,\n"
        "12,,145.500000,,0.000000,Cross,88.5,88.5,036,NR,043,DTCS->DTCS,FM,5.00,,High,,,,,\n"
        "13,,145.500000,split,435.500000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n"
        "14,\"A,\"\"B\"\"\",440.000000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,"
        "Low,,,,,\n"
        "128,,479.993750,-,79.993750,TSQL,254.1,254.1,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n";
    // 146.94 to 146.34 gives "-" and 0.6; no TX gives "off"; 145.5 to 435.5 gives split with the
    // TX frequency as Offset, while 479.99375 to 400.0 stays "-" with 79.99375. Del is Skip "S",
    // Narrow is NFM, and channel 14's name is quoted with its quotes doubled.
    EXPECT_EQ(ExportInterchangeCsv(model), expected);
    // The export reads the image only: language and separator do not matter.
    model.languageIndex = 1;
    model.decimalSeparator = ',';
    EXPECT_EQ(ExportInterchangeCsv(model), expected);
}

// Imports `csv` into a started model whose channel 3 is in use with signal code 5, PTT ID EOT
// and signalling code "12345"; gives the report lines and the plan.
class InterchangeImportTest : public ::testing::Test {
protected:
    // Gives channel 3 values that no CSV column carries, so the apply test can check that
    // importing over a used channel keeps them.
    void SetUp() override {
        model = StartedModel();
        rows = RefreshAllChannels(model).rows;
        CommitReceiveFrequency(model, rows, 3, "430.0");
        CommitListChoice(model, rows, 3, GridColumn::kSignalCode, "5");
        CommitListChoice(model, rows, 3, GridColumn::kPttId, "EOT");
        StoreSignallingCode(model, 3, "12345");
    }

    std::vector<std::string> Import(std::string_view csv, ImportOptions options = {}) {
        // Copied so the image can be compared after planning, which must not write to it.
        const RadioModel before = model;
        // Cleared so one test may call Import several times and read only the latest plan.
        plan = ImportPlan{};
        // A returned error refuses the whole file: it fails the test and yields no lines. Row
        // problems instead appear in plan.rows.
        if (auto error = PlanInterchangeImport(model, rows, csv, options, plan)) {
            ADD_FAILURE() << error->message;
            return {};
        }
        EXPECT_TRUE(model.radioImage == before.radioImage) << "planning changed the image";
        std::vector<std::string> lines;
        for (const ImportRowReport& row : plan.rows) {
            lines.push_back(ImportReportLine(row, 0));
        }
        return lines;
    }

    // The grid texts of planned channel `channel`: RX, TX, Decode, Encode, power, scan, W/N,
    // name joined with '|'.
    std::string Planned(int channel) const {
        // Searches plan.channels by channel number; an absent channel yields "not planned", so a
        // comparison fails with a readable value.
        for (const PlannedChannel& p : plan.channels) {
            if (p.channel == channel) {
                std::string out;
                for (GridColumn c :
                     {GridColumn::kRxFrequency, GridColumn::kTxFrequency, GridColumn::kDecode,
                      GridColumn::kEncode, GridColumn::kTxPower, GridColumn::kScanAdd,
                      GridColumn::kBandwidth, GridColumn::kName}) {
                    out += (out.empty() ? "" : "|") + p.content.row[c];
                }
                return out;
            }
        }
        return "not planned";
    }

    RadioModel model;
    ChannelRows rows;
    ImportPlan plan;
};

TEST_F(InterchangeImportTest, RowsWithTheirChannelsAndReportLines) {
    struct Case {
        const char* row;  // after the full header
        const char* line;
        // Empty for a skipped row, which must leave plan.channels empty.
        const char* channel;  // Planned(), for imported rows
    };
    const Case cases[] = {
        {"1,SIMPLEX,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,",
         "Line 2, Location 1, Channel 1: Imported",
         "146.52000|146.52000|None|None|High|Add|Wide|SIMPLEX"},
        {"2,,146.94,-,0.6,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,S,Low,,,,,",
         "Line 2, Location 2, Channel 2: Imported", "146.94000|146.34000|None|100.0|Low|Del|Wide|"},
        {"2,,442.1,+,5,TSQL,67.0,123.0,023,NN,023,,NFM,5.00,,High,,,,,",
         "Line 2, Location 2, Channel 2: Imported",
         "442.10000|447.10000|123.0|123.0|High|Add|Narrow|"},
        {"2,,145.5,,0,DTCS,88.5,88.5,23,RN,754,,FM,5.00,,,,,,,",
         "Line 2, Location 2, Channel 2: Imported",
         "145.50000|145.50000|D023N|D023I|High|Add|Wide|"},
        {"2,,145.5,,0,Cross,88.5,88.5,25,NR,754,->DTCS,FM,5.00,,,,,,,",
         "Line 2, Location 2, Channel 2: Imported",
         "145.50000|145.50000|D754I|None|High|Add|Wide|"},
        {"2,,145.5,split,435.5,Cross,82.5,88.5,023,NN,031,Tone->DTCS,FM,5.00,,,,,,,",
         "Line 2, Location 2, Channel 2: Imported",
         "145.50000|435.50000|D031N|82.5|High|Add|Wide|"},
        {"2,,145.5,off,0,Cross,82.5,88.5,032,RN,031,DTCS->,FM,5.00,,,,,,,",
         "Line 2, Location 2, Channel 2: Imported", "145.50000||None||High|Add|Wide|"},
        {"2,,146.521,+,0.6,,88.5,88.5,023,NN,023,,FM,5.00,P,5.0W,,,,,",
         "Line 2, Location 2, Channel 2: Imported with changes: frequency rounded to 146.52000; "
         "TX frequency rounded to 147.12000; power 5.0W read as High; Skip \"P\" read as \"Add\"",
         "146.52000|147.12000|None|None|High|Add|Wide|"},
        {"2,LONG NAME \xC3\xA9,145.5,,,,,,,,,,,,,0.5W,,,,,",
         "Line 2, Location 2, Channel 2: Imported with changes: power 0.5W read as Low; "
         "name cut to 7 characters",
         "145.50000|145.50000|None|None|Low|Add|Wide|LONG NA"},
        {"2,Caf\xC3\xA9{,145.5,,,,,,,,,,,,,,,,,,",
         "Line 2, Location 2, Channel 2: Imported with changes: characters outside 32-122 in the "
         "name replaced by \"?\"",
         "145.50000|145.50000|None|None|High|Add|Wide|Caf??"},
        {"0,,146.52,,,,,,,,,,,,,,,,,,", "Line 2, Location 0: Skipped: location 0 is outside 1-128",
         ""},
        {"129,,146.52,,,,,,,,,,,,,,,,,,",
         "Line 2, Location 129: Skipped: location 129 is outside 1-128", ""},
        {"x,,146.52,,,,,,,,,,,,,,,,,,",
         "Line 2, Location x: Skipped: Location is not a number: \"x\"", ""},
        {"2,,abc,,,,,,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: Frequency is not a number: \"abc\"", ""},
        {"2,,175.0,,,,,,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: frequency 175.0 is outside both bands", ""},
        {"2,,174.9,+,0.6,,,,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: TX frequency 175.500000 is outside both bands", ""},
        {"2,,146.52,,,,,,,,,,AM,,,,,,,,", "Line 2, Location 2: Skipped: mode AM is not FM or NFM",
         ""},
        {"2,,146.52,,,Tone,88.6,,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: CTCSS tone 88.6 is not in the radio's tone list", ""},
        {"2,,146.52,,,TSQL,,69.4,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: CTCSS tone 69.4 is not in the radio's tone list", ""},
        {"2,,146.52,,,DTCS,,,024,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: DCS code 024 is not in the radio's tone list", ""},
        {"2,,146.52,,,DTCS,,,023,NX,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: unknown DtcsPolarity value \"NX\"", ""},
        {"2,,146.52,,,Tone,,,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: rToneFreq is not a number: \"\"", ""},
        {"2,,146.52,,,Cross,,,023,,,DTCS->,,,,,,,,,",
         "Line 2, Location 2: Skipped: unknown DtcsPolarity value \"\"", ""},
        {"2,,146.52,,,TSQL-R,,,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: unknown Tone value \"TSQL-R\"", ""},
        {"2,,146.52,,,Cross,,,,,,Tone->,,,,,,,,,",
         "Line 2, Location 2: Skipped: unknown CrossMode value \"Tone->\"", ""},
        {"2,,146.52,+,six,,,,,,,,,,,,,,,,",
         "Line 2, Location 2: Skipped: Offset is not a number: \"six\"", ""},
        {"2,,146.52,,,,,,,,,,,,,Mid,,,,,",
         "Line 2, Location 2: Skipped: unknown Power value \"Mid\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const auto lines = Import(std::string(kHeader) + c.row + "\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
        if (*c.channel != '\0') {
            EXPECT_EQ(Planned(plan.rows[0].channel), c.channel);
        } else {
            EXPECT_TRUE(plan.channels.empty());
        }
    }
}

TEST_F(InterchangeImportTest, ValuesRepeatedInTheReportStayOnOneShortLine) {
    const auto lines = Import("Location,Frequency,Tone\n\"\x1B[2J\n\",146.52,\n2,146.52," +
                              std::string(50, 'A') + "\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "Line 2, Location \\x1B[2J\\x0A: Skipped: Location is not a number: "
              "\"\\x1B[2J\\x0A\"");
    EXPECT_EQ(lines[1], "Line 4, Location 2: Skipped: unknown Tone value \"" +
                            std::string(40, 'A') + "...\"");
}

TEST_F(InterchangeImportTest, ZeroBasedFileFromAnotherRadioRenumbered) {
    // Another radio's export: Location from 0, CRLF, a byte-order mark, extra columns, a
    // quoted name holding a comma and a quote, and one row that cannot be imported.
    const std::string csv =
        "\xEF\xBB\xBF"
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
        "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL\r\n"
        "0,\"Rp, \"\"N\"\"\",147.000000,+,0.600000,Tone,103.5,88.5,023,NN,FM,5.00,,\"a, b\",,,\r\n"
        "1,Air,118.100000,,0.000000,,88.5,88.5,023,NN,AM,25.00,,,,,\r\n"
        "\r\n"
        "5,Simplex,446.006250,,0.000000,,88.5,88.5,023,NN,NFM,6.25,S,,,,\r\n";
    // Renumbering gives imported rows consecutive channels from 3 in file order, whatever their
    // Location: locations 0 and 5 become channels 3 and 4, and the skipped row uses none.
    ImportOptions options;
    options.renumberFrom = 3;
    const std::vector<std::string> expected = {
        "Line 2, Location 0, Channel 3: Imported",
        "Line 3, Location 1: Skipped: frequency 118.100000 is outside both bands",
        "Line 5, Location 5, Channel 4: Imported",
    };
    EXPECT_EQ(Import(csv, options), expected);
    // No Power column, so High; + 0.6 gives TX 147.60000 and Tone puts 103.5 on encode. For
    // channel 4, NFM and "S" give Narrow and Del, and 446.00625 is kept as it is.
    EXPECT_EQ(Planned(3), "147.00000|147.60000|None|103.5|High|Add|Wide|Rp, \"N\"");
    EXPECT_EQ(Planned(4), "446.00625|446.00625|None|None|High|Del|Narrow|Simplex");
    EXPECT_EQ(ImportSummaryText(plan, 0), "2 imported, 0 changed, 1 skipped");

    // Channel 3 was in use: what the file does not carry stays; channel 4 gets the defaults.
    ApplyInterchangeImport(model, rows, plan);
    EXPECT_EQ(RecordHex(model, 3), "14 70 00 00 14 76 00 00 FF FF 35 10 86 04 FF FF");
    // The signalling code and PTT ID set in SetUp survive the import; the newly used channel 4
    // reads "000".
    EXPECT_EQ(LoadSignallingCode(model, 3), "12345");
    EXPECT_EQ(RowOf(rows, 3)[GridColumn::kPttId], "EOT");
    EXPECT_EQ(RecordHex(model, 4), "44 60 06 25 44 60 06 25 FF FF FF FF 20 00 FF FF");
    EXPECT_EQ(LoadSignallingCode(model, 4), "000");
    // A fresh refresh from the image must give the same texts as the rows the apply updated, for
    // columns 1 through kPttId, so grid and image agree.
    const ChannelRows shown = RefreshAllChannels(model).rows;
    for (int channel : {3, 4}) {
        for (int c = 1; c <= static_cast<int>(GridColumn::kPttId); ++c) {
            EXPECT_EQ(
                RowOf(rows, channel).cells[static_cast<std::size_t>(c)],
                shown[static_cast<std::size_t>(channel - 1)].cells[static_cast<std::size_t>(c)]);
        }
    }
}

// Locations 0 and 1 take channels 127 and 128; location 2 finds none left, so only 2 rows are
// imported.
TEST_F(InterchangeImportTest, RenumberingStopsAtTheLastChannelAndLocationsTakeOneRowEach) {
    std::string csv = "Location,Frequency\n";
    for (int i = 0; i < 3; ++i) {
        csv += std::to_string(i) + ",146.52\n";
    }
    ImportOptions options;
    options.renumberFrom = 127;
    EXPECT_EQ(Import(csv, options).back(),
              "Line 4, Location 2: Skipped: no channel is left after 128");
    EXPECT_EQ(plan.ImportedCount(), 2);

    // Without renumbering, Location is the channel: the second row for 7 is skipped, and the first
    // keeps the channel, as its RX text 146.52000 shows.
    EXPECT_EQ(Import("Location,Frequency\n7,146.52\n7,146.54\n").back(),
              "Line 3, Location 7: Skipped: channel 7 is already taken by line 2");
    ASSERT_EQ(plan.channels.size(), 1u);
    EXPECT_EQ(Planned(7).substr(0, 9), "146.52000");
}

// Header names match with surrounding spaces and case ignored, and unknown columns are skipped. Of
// two Location columns the first is used, so the row goes to 5, not 9.
TEST_F(InterchangeImportTest, ColumnsByNameInAnyOrderWithOthersIgnored) {
    EXPECT_EQ(Import(" Power ,Extra,frequency,LOCATION,Name,Location\nLow,x,146.52,5,A,9\n"),
              std::vector<std::string>{"Line 2, Location 5, Channel 5: Imported"});
    EXPECT_EQ(Planned(5), "146.52000|146.52000|None|None|Low|Add|Wide|A");
}

// Each of these refuses the whole import through the returned error instead of a row report; the
// unclosed quote is reported on the line where it opened.
TEST_F(InterchangeImportTest, FilesThatAreNoChannelList) {
    for (const auto& [csv, message] : {
             std::pair<std::string_view, std::string_view>{
                 "", "The file is not a channel list: its header has no Location column."},
             {"Location,Name\n1,A\n",
              "The file is not a channel list: its header has no Frequency column."},
             {"Location,Frequency\n1,\"146.52\n",
              "The file is not a channel list: a quoted field opened on line 2 is never closed."},
         }) {
        ImportPlan unused;
        const auto error = PlanInterchangeImport(model, rows, csv, {}, unused);
        ASSERT_TRUE(error.has_value()) << csv;
        EXPECT_EQ(error->message, message);
    }
}

TEST_F(InterchangeImportTest, ReportInChineseWithTheModelsSeparator) {
    model.languageIndex = 1;
    model.decimalSeparator = ',';
    rows = RefreshAllChannels(model).rows;
    Import(std::string(kHeader) + "2,,146.521,,,,,,,,,,,,,,,,,,\n");
    ASSERT_EQ(plan.rows.size(), 1u);
    // Language 1 report and grid texts use the model's ',' separator: 146.521 rounds to 146,52000.
    EXPECT_EQ(ImportReportLine(plan.rows[0], 1),
              "行 2, 位置 2, 信道 2: 已导入（有改动）: 频率已按步进取整为 146,52000");
    EXPECT_EQ(Planned(2), "146,52000|146,52000|无|无|高|添加|宽带|");
}

// Exports a model with every channel in use, imports it into a started model and applies it. All
// kChannelCount rows must import unchanged, and the re-export must equal the first.
TEST(InterchangeRoundTripTest, ExportThenImportGivesTheSameChannels) {
    const RadioModel source = test::FullChannelModel();
    RadioModel model = StartedModel();
    ChannelRows rows = RefreshAllChannels(model).rows;
    const std::string csv = ExportInterchangeCsv(source);
    ImportPlan plan;
    ASSERT_FALSE(PlanInterchangeImport(model, rows, csv, {}, plan));
    EXPECT_EQ(plan.ImportedCount(), kChannelCount);
    EXPECT_EQ(plan.ChangedCount(), 0);
    ApplyInterchangeImport(model, rows, plan);
    EXPECT_EQ(ExportInterchangeCsv(model), csv);
    for (int n = 1; n <= kChannelCount; ++n) {
        SCOPED_TRACE(n);
        // Frequencies and tones, then shift, width, power and scan of the flags, then the name.
        EXPECT_EQ(RecordHex(model, n).substr(0, 35), RecordHex(source, n).substr(0, 35));
        const auto carried = [](const RadioModel& m, int channel) {
            // Only the flag bits under mask 0x34 are compared; the rest of that byte is not
            // checked.
            return m.radioImage.At(channel, kFlagsByte) & 0x34;
        };
        EXPECT_EQ(carried(model, n), carried(source, n));
        EXPECT_EQ(DecodeChannelName(model.radioImage, n), DecodeChannelName(source.radioImage, n));
    }
}

}  // namespace
}  // namespace rqm47
