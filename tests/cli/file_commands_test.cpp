// Runs rqm47-cli's data-file commands as a script would and checks stdout, stderr and the
// exit code.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "cli_run.h"

namespace {

using rqm47::test::cli::Fixture;
using rqm47::test::cli::ReadFile;
using rqm47::test::cli::Result;
using rqm47::test::cli::RunCli;
using rqm47::test::cli::WriteFile;

// Each test gets its own temporary folder, removed with the fixture, so the names Path builds
// never clash between tests.
class FileCommandsTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }

    // The memory of the default image with bytes written at some addresses, as a data file.
    QString PatchedDefault(const QString& name,
                           std::initializer_list<std::pair<int, QByteArray>> patches) {
        // This decodes the default data file to its memory image, patches it by address and
        // encodes it back. Each test then starts from the default image with only the bytes it
        // names changed. QByteArray::replace swaps exactly as many bytes as it inserts, so the
        // image keeps its size.
        const Result decoded = RunCli({"decode", Fixture("default.dat"), "-o", Path("m.bin")});
        EXPECT_EQ(decoded.exitCode, 0);
        QByteArray memory = ReadFile(Path("m.bin"));
        for (const auto& [address, bytes] : patches) {
            memory.replace(address, bytes.size(), bytes);
        }
        WriteFile(Path("patched.bin"), memory);
        EXPECT_EQ(RunCli({"encode", Path("patched.bin"), "-o", Path(name)}).exitCode, 0);
        return Path(name);
    }

    QTemporaryDir folder_;
};

// new must write exactly the default fixture. Decode then encode must rebuild each fixture byte
// for byte, and the memory image must be 4096 bytes each time.
TEST_F(FileCommandsTest, NewDecodeAndEncodeAreByteExact) {
    const Result created = RunCli({"new", "-o", Path("new.dat")});
    EXPECT_EQ(created.exitCode, 0);
    EXPECT_EQ(created.out, "");
    EXPECT_EQ(created.err, "");
    EXPECT_EQ(ReadFile(Path("new.dat")), ReadFile(Fixture("default.dat")));

    for (const char* fixture : {"default.dat", "full.dat"}) {
        ASSERT_EQ(RunCli({"decode", Fixture(fixture), "-o", Path("m.bin")}).exitCode, 0);
        const QByteArray memory = ReadFile(Path("m.bin"));
        ASSERT_EQ(memory.size(), 4096);
        ASSERT_EQ(RunCli({"encode", Path("m.bin"), "--output", Path("again.dat")}).exitCode, 0);
        EXPECT_EQ(ReadFile(Path("again.dat")), ReadFile(Fixture(fixture))) << fixture;
    }
    // The default image's options record at 0x820.
    EXPECT_EQ(ReadFile(Path("m.bin")).mid(0x820, 3), QByteArray("\x09\x1E\x73", 3));
}

TEST_F(FileCommandsTest, ChannelsPrintsTheGridAsCsv) {
    const Result english = RunCli({"channels", Fixture("full.dat")});
    EXPECT_EQ(english.exitCode, 0);
    EXPECT_EQ(english.err, "");
    const QStringList lines = english.out.split('\n');
    ASSERT_EQ(lines.size(), 130);  // header, 128 channels, empty text after the last newline
    EXPECT_EQ(lines[0], "CH,RX Freq,TX Freq,Decode,Encode,TX Power,Scan Add,W/N,CH.Name,"
                        "SignalCode,PTT ID");
    EXPECT_EQ(lines[1], "1,435.01250,435.61250,67.0,82.5,High,Add,Wide,CH1,2,BOT");
    EXPECT_EQ(lines[128], "128,146.60000,147.20000,D465N,D365N,High,Add,Wide,CH128,9,Off");

    const Result chinese = RunCli({"channels", Fixture("full.dat"), "--lang", "zh"});
    EXPECT_EQ(chinese.exitCode, 0);
    EXPECT_TRUE(chinese.out.startsWith(
        QStringLiteral("信道,接收频率,发射频率,解码,编码,发射功率,扫描添加,宽窄带,信道名,信令码,PTT ID\n"
                       "1,435.01250,435.61250,67.0,82.5,高,添加,宽带,CH1,2,发射开始\n")));

    // A file with no used channel prints only the header line, the same header as the full file.
    const Result empty = RunCli({"channels", Fixture("default.dat")});
    EXPECT_EQ(empty.out, lines[0] + "\n");
}

// An out-of-range channel frequency is printed clamped in the grid with one warning on stderr. A
// name holding a comma is quoted as CSV needs.
TEST_F(FileCommandsTest, ChannelsWarnsAboutOutOfRangeFrequenciesOnStderr) {
    // Channel 1 at 500 MHz, named "a,b".
    const QString file = PatchedDefault(
        "range.dat", {{0x010, QByteArray("\x50\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x04\x00", 14)},
                      {0x8C0, QByteArray("a,b")}});
    const Result result = RunCli({"channels", file});
    EXPECT_EQ(result.exitCode, 0);
    // section('\n', 1) drops the header and leaves channel 1's row with its newline. 479.99500 is
    // 5 kHz below the 480 MHz UHF receive limit that info prints for these files.
    EXPECT_EQ(result.out.section('\n', 1), "1,479.99500,,None,,High,Add,Wide,\"a,b\",1,Off\n");
    EXPECT_TRUE(result.err.contains("Frequency is out of range.")) << result.err.toStdString();
    EXPECT_EQ(result.err.count('\n'), 1);
    const Result chinese = RunCli({"channels", file, "--lang", "zh"});
    // The warning follows --lang and names the file it concerns.
    EXPECT_EQ(chinese.err, QStringLiteral("rqm47-cli: warning: %1: 频率超出范围。\n").arg(file));
}

// Two frequencies are out of range here, channel 1 and VFO-A, and two warning lines are expected.
// With either CHT byte the channel count must still read 128.
TEST_F(FileCommandsTest, InfoWarnsAboutClampedFrequenciesAndCountsAtMost128Channels) {
    // Channel 1 and VFO-A at 500 MHz; CHT bytes of 128 and more.
    for (const char cht : {'\x80', '\xFF'}) {
        const QString file = PatchedDefault(
            "info.dat", {{0x010, QByteArray("\x50\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x04\x00", 14)},
                         {0x82D, QByteArray(1, cht)},
                         {0xC40, QByteArray("\x50\x00\x00\x00", 4)}});
        const Result info = RunCli({"info", file});
        EXPECT_EQ(info.exitCode, 0);
        EXPECT_TRUE(info.out.startsWith("Channel count: 128\nUsed channels: 1 (1)\n"))
            << info.out.toStdString();
        EXPECT_TRUE(info.out.contains("VFO-A: VHF 479.99500 MHz\n")) << info.out.toStdString();
        EXPECT_EQ(info.err,
                  QStringLiteral("rqm47-cli: warning: %1: Frequency is out of range.\n").arg(file).repeated(2));
    }
}

TEST_F(FileCommandsTest, DumpInfoAndDiff) {
    const Result dump = RunCli({"dump", Fixture("default.dat")});
    EXPECT_EQ(dump.exitCode, 0);
    const QStringList lines = dump.out.split('\n', Qt::SkipEmptyParts);
    // 256 lines of 16 bytes cover the 4096-byte memory image. Each line starts with the
    // three-digit hex address of its first byte.
    ASSERT_EQ(lines.size(), 256);
    const QRegularExpression line(QStringLiteral("^[0-9A-F]{3}:( [0-9A-F]{2}){16}$"));
    for (const QString& l : lines) {
        ASSERT_TRUE(line.match(l).hasMatch()) << l.toStdString();
    }
    EXPECT_EQ(lines[0xD0], "D00: 13 60 17 50 13 60 17 50 13 60 FF FF FF FF FF FF");

    const Result info = RunCli({"info", Fixture("full.dat")});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.out,
              "Channel count: 128\n"
              "Used channels: 128 (1-128)\n"
              "VHF band: RX 136-175 MHz, TX 136-175 MHz\n"
              "UHF band: RX 400-480 MHz, TX 400-480 MHz\n"
              "Power-on message: WELCOME\n"
              "VFO-A: VHF 136.00000 MHz\n"
              "VFO-B: UHF 400.00000 MHz\n");

    // One patched byte makes diff print exactly that address, the old and new byte and the name of
    // what it holds. Two identical files print nothing.
    const QString patched = PatchedDefault("count.dat", {{0x82D, QByteArray("\x0F", 1)}});
    const Result diff = RunCli({"diff", Fixture("default.dat"), patched});
    EXPECT_EQ(diff.exitCode, 0);
    EXPECT_EQ(diff.out, "82D: 7F -> 0F  cht\n");
    EXPECT_EQ(RunCli({"diff", patched, patched}).out, "");
}

// diff --fields: what changes, by channel field and settings key, as the write review shows it.
TEST_F(FileCommandsTest, DiffFieldsNamesChannelFieldsAndSettingsKeys) {
    // The record goes at 0x0C0, which is channel 12 because channel 1 sits at 0x010 and records
    // are 16 bytes apart. The second file also changes 0x824, which the diff names squelch-level.
    const QByteArray channel("\x14\x55\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x04\x00", 14);
    QByteArray moved = channel;
    moved.replace(0, 4, QByteArray("\x14\x65\x20\x00", 4));
    const QString before = PatchedDefault("before.dat", {{0x0C0, channel}});
    const QString after = PatchedDefault("after.dat", {{0x0C0, moved}, {0x824, QByteArray("\x03", 1)}});
    const Result diff = RunCli({"diff", "--fields", before, after});
    EXPECT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    EXPECT_EQ(diff.out, QStringLiteral("CH 12 RX Freq 145.50000 \u2192 146.52000\n"
                                       "squelch-level 5 \u2192 3\n"));
    // A channel that appears lists its cells, empty ones as a dash.
    const Result added = RunCli({"diff", "--fields", Fixture("default.dat"), before});
    // Against the default file the channel's RX frequency has no old value, so a dash stands on
    // the left. Only cells that differ are listed, and TX Freq must not be among them.
    EXPECT_TRUE(added.out.startsWith(QStringLiteral("CH 12 RX Freq \u2014 \u2192 145.50000\n")))
        << added.out.toStdString();
    EXPECT_FALSE(added.out.contains(QStringLiteral("TX Freq"))) << added.out.toStdString();
    EXPECT_EQ(RunCli({"diff", "--fields", after, after}).out, "");
    // A missing second file ends with exit code 1 instead of a diff.
    EXPECT_EQ(RunCli({"diff", "--fields", before, Path("missing.dat")}).exitCode, 1);
}

// Every case must leave stdout empty and print a single stderr line starting with the tool's name.
// File errors exit with 1 and command-line errors with 2.
TEST_F(FileCommandsTest, ErrorsAreOneLineOnStderrWithTheRightExitCode) {
    WriteFile(Path("foreign.dat"), "not a data file");
    // This is 4095 bytes, one short of the 4096-byte memory image that encode expects.
    WriteFile(Path("short.bin"), QByteArray(4095, '\0'));
    // regular is a plain file, so a path beneath it fails with Not a directory.
    WriteFile(Path("regular"), "x");
    WriteFile(Path("readonly"), "x");
    // The file is readable by its owner only, so decode cannot write its output there.
    QFile::setPermissions(Path("readonly"), QFile::ReadOwner);
    WriteFile(Path("long.dat"), QByteArray(5898, '\0'));
    // A named pipe exists but is no regular file, and new must refuse it rather than open it for
    // writing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0644), 0);
    const struct {
        QStringList arguments;
        int exitCode;
        QString error;  // what the line must contain
    } cases[] = {
        {{"dump", Path("missing.dat")}, 1, "missing.dat: No such file or directory"},
        {{"info", Path("foreign.dat")}, 1, "foreign.dat: Incorrect File Type."},
        {{"channels", Path("foreign.dat")}, 1, "foreign.dat: Incorrect File Type."},
        {{"diff", Fixture("default.dat"), Path("foreign.dat")}, 1, "foreign.dat: Incorrect"},
        {{"decode", Path("foreign.dat"), "-o", Path("m.bin")}, 1, "foreign.dat: Incorrect"},
        {{"encode", Path("short.bin"), "-o", Path("x.dat")}, 1, "short.bin: not a memory image"},
        {{"encode", Fixture("full.dat"), "-o", Path("x.dat")}, 1, "full.dat: not a memory image"},
        {{"new", "-o", Path("regular") + "/x.dat"}, 1, "x.dat: Not a directory"},
        {{"new", "-o", Path("fifo")}, 1, "fifo: not a regular file"},
        {{"decode", Fixture("default.dat"), "-o", Path("readonly")}, 1,
         "readonly: the file is read-only"},
        {{"dump", Path("long.dat")}, 1, "(file of 5898 bytes, at most 4368 expected)"},
        {{"new"}, 2, "missing -o"},
        {{"decode", Fixture("default.dat")}, 2, "missing -o"},
        {{"dump"}, 2, "expected 1 argument"},
        {{"diff", Fixture("default.dat")}, 2, "expected 2 argument"},
        {{"dump", "--bogus", Fixture("default.dat")}, 2, "bogus"},
        {{"channels", "--lang", "fr", Fixture("full.dat")}, 2, "fr"},
        {{"frobnicate"}, 2, "frobnicate"},
        {{"dump", Path("a\nb\x1B[2J.dat")}, 1, "a\\x0Ab\\x1B[2J.dat: No such file"},
        {{"frob\tnicate"}, 2, "frob\\x09nicate"},
    };
    // Control characters in names, whether a newline, an escape or a tab, come back as \xHH
    // escapes. That keeps every message on the single line the loop checks and keeps terminal
    // sequences from running.
    for (const auto& c : cases) {
        const Result result = RunCli(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, c.exitCode) << what;
        EXPECT_EQ(result.out, "") << what;
        EXPECT_TRUE(result.err.startsWith("rqm47-cli: ")) << what << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.error)) << what << ": " << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << what << ": " << result.err.toStdString();
    }
    // No failing case may leave an output file behind.
    EXPECT_FALSE(QFile::exists(Path("x.dat")));
    EXPECT_FALSE(QFile::exists(Path("m.bin")));
}

TEST_F(FileCommandsTest, NamesThatAreNotUtf8KeepTheirBytes) {
    // QProcess cannot pass such bytes; the shell can. $1 is the tool, $2 the folder.
    QProcess shell;
    // printf with octal 351 makes the shell pass the byte 0xE9 inside the name. new must create
    // the file under those exact bytes and info must open it. dump gets octal 350, 0xE8, a name
    // that does not exist.
    shell.start(QStringLiteral("/bin/sh"),
                {"-c",
                 "cd \"$2\" && \"$1\" new -o \"$(printf 'caf\\351.dat')\" && "
                 "\"$1\" info \"$(printf 'caf\\351.dat')\" >/dev/null && "
                 "\"$1\" dump \"$(printf 'caf\\350.dat')\"",
                 "sh", RQM47_CLI_PATH, folder_.path()});
    ASSERT_TRUE(shell.waitForFinished(30'000));
    // && stops at the first failure, so exit code 1 comes from dump, and new and info must have
    // succeeded for dump to run.
    EXPECT_EQ(shell.exitCode(), 1);
    // The byte that is no UTF-8 is shown as \xE8, not replaced or dropped.
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()),
              "rqm47-cli: caf\\xE8.dat: No such file or directory (cannot open for reading)\n");
    const std::filesystem::path folder(QFile::encodeName(folder_.path()).toStdString());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "caf\xE9.dat"));
    // A single entry in the folder shows that new wrote the name as given and created no other
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileCommandsTest, AFailedWriteToStandardOutputIsAnError) {
    for (const QStringList& arguments :
         {QStringList{"dump", Fixture("full.dat")}, QStringList{"info", Fixture("full.dat")},
          QStringList{"channels", Fixture("full.dat")}, QStringList{"--help"}}) {
        // On Linux every write to /dev/full fails with ENOSPC. Each command, --help included, must
        // notice the failed write to stdout and exit with 1 instead of 0.
        const Result result = RunCli(arguments, QStringLiteral("/dev/full"));
        EXPECT_EQ(result.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(result.err, "rqm47-cli: cannot write the output: No space left on device\n")
            << arguments.join(' ').toStdString();
    }
}

TEST_F(FileCommandsTest, EveryCommandHasHelpAndTheToolHasAVersion) {
    for (const char* command : {"new", "decode", "encode", "channels", "dump", "info", "diff",
                                "export", "import", "settings", "set"}) {
        // Help goes to stdout with exit code 0 and nothing on stderr, for each command the tool
        // takes.
        const Result result = RunCli({command, "--help"});
        EXPECT_EQ(result.exitCode, 0) << command;
        EXPECT_TRUE(result.out.contains("Usage:")) << command;
        EXPECT_EQ(result.err, "") << command;
    }
    const Result version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("rqm47-cli ")) << version.out.toStdString();
}

TEST_F(FileCommandsTest, ExportThenImportGivesTheSameChannelList) {
    const Result exported = RunCli({"export", Fixture("full.dat"), "-o", Path("full.csv")});
    EXPECT_EQ(exported.exitCode, 0);
    // export writes only the file, and stdout and stderr stay empty.
    EXPECT_EQ(exported.out + exported.err, "");
    const QList<QByteArray> lines = ReadFile(Path("full.csv")).split('\n');
    ASSERT_EQ(lines.size(), 130);  // header, 128 channels, nothing after the last newline
    EXPECT_EQ(lines[0], "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                        "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,"
                        "RPT1CALL,RPT2CALL,DVCODE");
    EXPECT_EQ(lines[1], "1,CH1,435.012500,+,0.600000,Cross,82.5,67.0,023,NN,023,Tone->Tone,FM,5.00,"
                        ",High,,,,,");

    const Result imported = RunCli({"import", Path("full.csv"), "-o", Path("again.dat")});
    EXPECT_EQ(imported.exitCode, 0);
    EXPECT_EQ(imported.out, "");
    // import reports on stderr, one line per row, while stdout stays empty.
    const QStringList report = imported.err.split('\n');
    ASSERT_EQ(report.size(), 130);  // a line per row, the summary, nothing after the last newline
    EXPECT_EQ(report[0], "Line 2, Location 1, Channel 1: Imported");
    EXPECT_EQ(report[128], "128 imported, 0 changed, 0 skipped");
    // Exporting the imported file must give the same CSV bytes, so the round trip loses nothing
    // export writes.
    ASSERT_EQ(RunCli({"export", Path("again.dat"), "-o", Path("again.csv")}).exitCode, 0);
    EXPECT_EQ(ReadFile(Path("again.csv")), ReadFile(Path("full.csv")));
}

TEST_F(FileCommandsTest, ImportRenumbersAListFromAnotherRadioIntoABaseFile) {
    // The list starts with a UTF-8 byte order mark and uses CRLF line ends, both of which import
    // must accept.
    WriteFile(Path("other.csv"),
              "\xEF\xBB\xBFLocation,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
              "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment\r\n"
              "0,\"Home,2m\",146.520000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,\r\n"
              "1,Marine,156.800000,,0.000000,,88.5,88.5,023,NN,AM,25.00,,\r\n"
              "2,Rpt,442.100000,+,5.000000,Tone,88.6,88.5,023,NN,FM,5.00,,\r\n"
              "3,Mountaintop,439.987000,-,7.6,DTCS,88.5,88.5,23,NR,NFM,12.50,S,\r\n");
    // --renumber=120 numbers the imported rows from channel 120 on. Skipped rows take no number,
    // so Mountaintop becomes 121, not 123.
    const Result result = RunCli({"import", Path("other.csv"), Fixture("full.dat"), "-o",
                                  Path("merged.dat"), "--renumber=120"});
    EXPECT_EQ(result.exitCode, 0);
    // 432.38750 is the rounded 439.98750 minus the 7.6 MHz offset. Mountaintop keeps its first 7
    // characters, Mountai.
    EXPECT_EQ(result.err,
              "Line 2, Location 0, Channel 120: Imported\n"
              "Line 3, Location 1: Skipped: mode AM is not FM or NFM\n"
              "Line 4, Location 2: Skipped: CTCSS tone 88.6 is not in the radio's tone list\n"
              "Line 5, Location 3, Channel 121: Imported with changes: frequency rounded to "
              "439.98750; TX frequency rounded to 432.38750; name cut to 7 characters\n"
              "2 imported, 1 changed, 2 skipped\n");
    const Result channels = RunCli({"channels", Path("merged.dat")});
    const QStringList rows = channels.out.split('\n');
    // rows[n] is channel n because rows[0] is the header.
    ASSERT_GT(rows.size(), 122);
    // Signal code and PTT ID stay those of the channels in use.
    EXPECT_EQ(rows[119], "119,436.48750,437.08750,D431N,254.1,Low,Add,Narrow,CH119,15,Both");
    EXPECT_EQ(rows[120], "120,146.52000,146.52000,None,None,High,Add,Wide,\"Home,2m\",1,Off");
    EXPECT_EQ(rows[121], "121,439.98750,432.38750,D023I,D023N,High,Del,Narrow,Mountai,2,BOT");
}

TEST_F(FileCommandsTest, ImportRefusesWhatIsNoChannelListAndBadCommandLines) {
    WriteFile(Path("grid.csv"), "CH,RX Freq\n1,146.52\n");
    WriteFile(Path("ok.csv"), "Location,Frequency\n1,146.52\n");
    // One MiB of empty lines after a valid header must be refused by its size.
    WriteFile(Path("big.csv"), "Location,Frequency\n" + QByteArray(1024 * 1024, '\n'));
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* error;
    };
    // A grid printed by channels has no Location column and is refused. --renumber=0 and a
    // --renumber that is no number are command-line errors with exit code 2.
    const Case cases[] = {
        {{"import", Path("grid.csv"), "-o", Path("x.dat")}, 1, "header has no Location column"},
        {{"import", Path("none.csv"), "-o", Path("x.dat")}, 1, "none.csv"},
        {{"import", Path("big.csv"), "-o", Path("x.dat")}, 1, "too large for a channel list"},
        {{"import", Path("ok.csv"), Path("none.dat"), "-o", Path("x.dat")}, 1, "none.dat"},
        {{"import", Path("ok.csv")}, 2, "missing -o"},
        {{"import", Path("ok.csv"), "-o", Path("x.dat"), "--renumber=0"}, 2, "--renumber"},
        {{"import", Path("ok.csv"), "-o", Path("x.dat"), "--renumber=x"}, 2, "--renumber"},
        {{"import", "a", "b", "c", "-o", Path("x.dat")}, 2, "expected 1 to 2 argument(s)"},
        {{"export", Path("ok.csv"), "-o", Path("x.dat")}, 1, "Incorrect File Type."},
    };
    for (const Case& c : cases) {
        const Result result = RunCli(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, c.exitCode) << what;
        EXPECT_TRUE(result.err.contains(c.error)) << what << ": " << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << what << ": " << result.err.toStdString();
    }
    // None of the refused imports may create the output file.
    EXPECT_FALSE(QFile::exists(Path("x.dat")));
}

}  // namespace

// QProcess and the other Qt classes the tests use expect a QCoreApplication to exist before any
// test runs.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
