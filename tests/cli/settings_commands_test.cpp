// rqm47-cli settings and set, run as a script would: the listing, each kind of value, the
// bytes that change, and the usage errors that write nothing.
#include <QTemporaryDir>

#include "cli_run.h"

namespace {

using rqm47::test::cli::Fixture;
using rqm47::test::cli::ReadFile;
using rqm47::test::cli::Result;
using rqm47::test::cli::RunCli;
using rqm47::test::cli::WriteFile;

// Each test gets its own temporary folder. set without -o replaces its input, so tests that edit
// in place work on a copy of the default image and never on the shared fixture.
class SettingsCommandsTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }

    QString CopyOfDefault(const QString& name) {
        const QString path = Path(name);
        WriteFile(path, ReadFile(Fixture("default.dat")));
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(SettingsCommandsTest, SettingsListsEveryFieldOfTheDefaultImage) {
    const Result result = RunCli({"settings", Fixture("default.dat")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const QStringList lines = result.out.split('\n');
    // 31 general lines, 20 VFO lines (ten per side), 21 DTMF lines (six settings and fifteen
    // codes), 26 FM lines (the preset and fm-1 to fm-25), and 1 embedded-message line. With the
    // empty string that the split leaves after the final newline, that makes 100. So fm-25 sits at
    // index 97 and embedded-message at 98.
    ASSERT_EQ(lines.size(), 31 + 20 + 21 + 26 + 1 + 1);  // the five areas, the empty text after the end
    // The first twelve general lines show each kind of value the listing prints: plain numbers,
    // ON/OFF words, a ratio such as 1:3, and two-letter modes.
    EXPECT_EQ(lines.mid(0, 12).join('\n'),
              "time-out-timer=60\nsquelch-level=5\nvox=OFF\nvoice-annunciation=ON\n"
              "scan-mode=TO\ntx-under-dual-watch=OFF\nbattery-save=1:3\nlamp=5\n"
              "ptt-id-delay=5\ncht=128\nalarm-mode=TONE\nrelay-tail-eliminate=500");
    EXPECT_EQ(lines.mid(22, 9).join('\n'),
              "wait-backlight=Color 3\nrx-backlight=Color 2\ntx-backlight=Color 1\nmenu=on\n"
              "reset=on\nchannel-display-a=Channel+Name\nchannel-display-b=Channel+Freq\n"
              "power-on-display=Full\npower-on-message=WELCOME");
    // The whole VFO area, side A on VHF and side B on UHF. Frequencies print with five decimals,
    // steps and offsets with two.
    EXPECT_EQ(lines.mid(31, 20).join('\n'),
              "vfo-a-band=VHF\nvfo-a-frequency=136.00000\nvfo-a-power=High\nvfo-a-rx-tone=None\n"
              "vfo-a-tx-tone=None\nvfo-a-bandwidth=Wide\nvfo-a-step=2.50\nvfo-a-duplex=OFF\n"
              "vfo-a-offset=0.60\nvfo-a-signal-code=1\n"
              "vfo-b-band=UHF\nvfo-b-frequency=400.00000\nvfo-b-power=High\nvfo-b-rx-tone=None\n"
              "vfo-b-tx-tone=None\nvfo-b-bandwidth=Wide\nvfo-b-step=2.50\nvfo-b-duplex=OFF\n"
              "vfo-b-offset=1.60\nvfo-b-signal-code=1");
    // An empty value, as in dtmf-code-2=, is a code the image does not hold.
    EXPECT_EQ(lines.mid(51, 8).join('\n'),
              "dtmf-duration=80\ndtmf-interval=80\nside-tone=KeyDown + SendANI\nani-code=80808\n"
              "ani-on-press=off\nani-on-release=on\ndtmf-code-1=20202\ndtmf-code-2=");
    EXPECT_EQ(lines.mid(71, 3).join('\n'), "dtmf-code-15=30303\nfm-preset=1\nfm-1=");
    EXPECT_EQ(lines[97], "fm-25=");
    // The UHF band limits 400-480 MHz, read as characters.
    EXPECT_EQ(lines[98], "embedded-message=@\\x00H\\x00@\\x00H\\x00@\\x00");
}

// Lowercase input and the Chinese word for off are accepted, and vox appears nowhere in the diff,
// so vox=关 stores the OFF the default already holds.
TEST_F(SettingsCommandsTest, SetChangesOnlyTheNamedFields) {
    const QString out = Path("out.dat");
    const Result set = RunCli({"set", Fixture("default.dat"), "squelch-level=9", "key-lock=ON",
                               "vox=关", "wait-backlight=color 1", "power-on-message=Hi 2you",
                               "cht=16", "side-tone=SendANI", "ani-code=123", "dtmf-code-3=1a*#",
                               "fm-preset=25", "fm-1=88.123", "fm-2=64.9", "fm-25=107.975", "-o",
                               out});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, "");
    // fm-2=64.9 lies below the 65.00000 limit. It only warns, still exits 0, and is stored at that
    // nearer limit.
    EXPECT_EQ(set.err, "rqm47-cli: warning: fm-2=64.9: Frequency is out of range.\n");
    // Each diff line gives an offset, the old and new bytes, and the keys that own them. Byte 822
    // is shared by wait-backlight and side-tone. Presets take four bytes each whose hex digits
    // read as the frequency: 88.123 rounds to 88.125, stored as 08 81 25 00. fm-preset=25 is
    // stored as 18 (24), one less than shown. ani-code 123 takes one digit per byte with FF
    // filling the rest. dtmf-code-3 stores A, * and # as 0A, 0E and 0F.
    EXPECT_EQ(RunCli({"diff", Fixture("default.dat"), out}).out,
              "820: 09 -> 19  key-lock\n"
              "822: 73 -> 61  wait-backlight, side-tone\n"
              "824: 05 -> 09  squelch-level\n"
              "82D: 7F -> 0F  cht\n"
              "839: FF -> 18  fm-preset\n"
              "840: 57 45 4C 43 4F 4D 45 -> 48 69 20 32 79 6F 75  power-on-message\n"
              "850: FF FF FF FF FF FF FF FF -> 08 81 25 00 06 50 00 00  fm-1, fm-2\n"
              "8B0: FF FF FF FF -> 10 79 75 00  fm-25\n"
              "E00: 08 00 08 00 08 -> 01 02 03 FF FF  ani-code\n"
              "E18: FF FF FF FF -> 01 0A 0E 0F  dtmf-code-3\n");
    const Result shown = RunCli({"settings", out});
    // Reading back shows the rounded 88.12500, the clamped 65.00000 and an untouched empty fm-3.
    // The lowercase a in the DTMF code comes back uppercase.
    EXPECT_TRUE(shown.out.contains("\nfm-1=88.12500\nfm-2=65.00000\nfm-3=\n")) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains("\ndtmf-code-3=1A*#\n"));

    // Without -o the file is replaced; emptying the presets gives the default image back.
    ASSERT_EQ(RunCli({"set", out, "fm-1=", "fm-2=", "fm-25=", "fm-preset=1"}).exitCode, 0);
    const Result diff = RunCli({"diff", Fixture("default.dat"), out});
    // Of the ten earlier lines, the 850 and 8B0 lines disappear because the presets are FF again.
    // Eight remain, and the fm-preset line now shows 00 where it showed 18.
    EXPECT_EQ(diff.out.count('\n'), 8);
    EXPECT_TRUE(diff.out.contains("839: FF -> 00  fm-preset\n"));  // preset 1 is now stored as such
    EXPECT_TRUE(RunCli({"settings", out}).out.contains("\nfm-preset=1\nfm-1=\nfm-2=\n"));
}

// A VFO side is set as the dialog's Close sets it: on the record of the side's band, the
// frequency limited to the band without a word, the transmit frequency derived.
TEST_F(SettingsCommandsTest, SetVfoKeysWritesTheSideAsTheDialogCloses) {
    const QString out = Path("vfo.dat");
    // 145 MHz with duplex + and a 0.60 offset derives a transmit frequency of 145.60. The
    // lowercase tone d023n is accepted, and nothing is written to stderr.
    const Result set = RunCli({"set", Fixture("default.dat"), "vfo-a-frequency=145", "vfo-a-duplex=+",
                               "vfo-a-offset=0.60", "vfo-b-offset=99.95", "vfo-b-rx-tone=d023n",
                               "-o", out});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.err, "");
    // Side A's VHF record holds the receive frequency at C40 and the transmit frequency at C44.
    // The + duplex adds bit 0x80 to C4C, turning 04 into 84. The transmit line has no key of its
    // own, so the diff labels it by record. vfo-b-offset 99.95 becomes 09 99 50.
    EXPECT_EQ(RunCli({"diff", Fixture("default.dat"), out}).out,
              "84C: 00 16 00 -> 09 99 50  vfo-b-offset\n"
              "C40: 13 60 -> 14 50  vfo-a-frequency\n"
              "C44: 13 60 -> 14 56  VFO-A VHF TX frequency\n"
              "C4C: 04 -> 84  vfo-a-duplex\n"
              "C78: FF FF -> 23 80  vfo-b-rx-tone\n");
    ASSERT_EQ(RunCli({"decode", out, "-o", Path("m.bin")}).exitCode, 0);
    const QByteArray memory = ReadFile(Path("m.bin"));
    EXPECT_EQ(memory.mid(0xC40, 8).toHex(' '), "14 50 00 00 14 56 00 00");
    EXPECT_EQ(memory.mid(0x83C, 4).toHex(' '), "00 06 00 00");
    EXPECT_TRUE(RunCli({"settings", out}).out.contains(
        "\nvfo-a-frequency=145.00000\n" "vfo-a-power=High\nvfo-a-rx-tone=None\nvfo-a-tx-tone=None\n"
        "vfo-a-bandwidth=Wide\nvfo-a-step=2.50\nvfo-a-duplex=+\nvfo-a-offset=0.60\n"));

    // Clamped silently to the top of the band, less 5 kHz.
    const Result high = RunCli({"set", out, "vfo-a-frequency=200"});
    EXPECT_EQ(high.exitCode, 0);
    EXPECT_EQ(high.err, "");
    ASSERT_EQ(RunCli({"decode", out, "-o", Path("m.bin")}).exitCode, 0);
    // 200 MHz lands on 174.995 MHz, and both the receive and transmit words read 17 49 95 00.
    EXPECT_EQ(ReadFile(Path("m.bin")).mid(0xC40, 8).toHex(' '), "17 49 95 00 17 49 95 00");

    // The band bit chooses the record the side's keys show and set.
    ASSERT_EQ(RunCli({"set", out, "vfo-a-band=UHF", "vfo-a-frequency=435.125"}).exitCode, 0);
    ASSERT_EQ(RunCli({"decode", out, "-o", Path("m.bin")}).exitCode, 0);
    // The band is bit 0x04 of byte 820, added to the 09 already there. Side A's UHF record starts
    // at C50, where 435.125 is stored as 43 51 25 00.
    EXPECT_EQ(static_cast<std::uint8_t>(ReadFile(Path("m.bin"))[0x820]), 0x09 | 0x04);
    EXPECT_EQ(ReadFile(Path("m.bin")).mid(0xC50, 4).toHex(' '), "43 51 25 00");
    EXPECT_TRUE(RunCli({"settings", out}).out.contains("\nvfo-a-band=UHF\nvfo-a-frequency=435.12500\n"));
    ASSERT_EQ(RunCli({"set", out, "vfo-a-band=VHF"}).exitCode, 0);
    // Switching back to VHF shows the VHF record as the clamp left it. Setting the UHF frequency
    // did not touch it.
    EXPECT_TRUE(RunCli({"settings", out}).out.contains("\nvfo-a-band=VHF\nvfo-a-frequency=174.99500\n"));
}

TEST_F(SettingsCommandsTest, SetKeepsEveryOtherByteAsTheFileStoresIt) {
    // Lamp 15 and CHT 200 are past their lists; a channel without a frequency is no channel to
    // the window, which would clear it on opening.
    const QString file = CopyOfDefault("odd.dat");
    // The file is decoded to plain memory, three bytes that the listing and the window would not
    // keep are patched in, and the result is encoded back.
    ASSERT_EQ(RunCli({"decode", file, "-o", Path("m.bin")}).exitCode, 0);
    QByteArray memory = ReadFile(Path("m.bin"));
    memory[0x823] = '\xFE';
    memory[0x82D] = '\xC8';
    memory.replace(0x01C, 4, QByteArray("\x01\x02\x03\x04", 4));
    WriteFile(Path("m.bin"), memory);
    ASSERT_EQ(RunCli({"encode", Path("m.bin"), "-o", file}).exitCode, 0);
    ASSERT_EQ(RunCli({"set", file, "beep=off"}).exitCode, 0);
    ASSERT_EQ(RunCli({"decode", file, "-o", Path("after.bin")}).exitCode, 0);
    QByteArray expected = memory;
    // Turning beep off may change only bit 0x08 of byte 821. Every other byte, including the
    // patched ones, must come back exactly as written.
    expected[0x821] = static_cast<char>(memory[0x821] & ~0x08);
    EXPECT_EQ(ReadFile(Path("after.bin")), expected);
}

// Every case passes -o, so any write would create o.dat. Each must exit 2 with exactly the
// expected line on stderr and nothing on stdout, and the input copy must stay byte for byte as
// before.
TEST_F(SettingsCommandsTest, UsageErrorsNameTheKeyAndWriteNothing) {
    const QString file = CopyOfDefault("radio.dat");
    const QByteArray before = ReadFile(file);
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"squelch-level=10"}, "rqm47-cli: squelch-level: '10' is not accepted; it takes 0-9\n"},
        {{"vox=on"}, "rqm47-cli: vox: 'on' is not accepted; it takes OFF, 1-10\n"},
        {{"key-lock=yes"}, "rqm47-cli: key-lock: 'yes' is not accepted; it takes on or off\n"},
        {{"power-on-message=TOOLONG!"},
         "rqm47-cli: power-on-message: 'TOOLONG!' is not accepted; it takes up to 7 characters, "
         "codes 32-122\n"},
        {{"ani-code=12"}, "rqm47-cli: ani-code: '12' is not accepted; it takes 3 to 5 digits 0-9\n"},
        {{"dtmf-code-1=E"},
         "rqm47-cli: dtmf-code-1: 'E' is not accepted; it takes up to 5 digits of 0-9, A-D, * and #\n"},
        {{"fm-1=abc"},
         "rqm47-cli: fm-1: 'abc' is not accepted; it takes 65.00000-107.97500 (rounded to steps of "
         "0.00500, nearer limit beyond), or empty\n"},
        {{"vfo-a-offset=0.62"},
         "rqm47-cli: vfo-a-offset: '0.62' is not accepted; it takes 0.00-99.95 (MHz, in steps of 0.05)\n"},
        {{"vfo-b-tx-tone=D12N"},
         "rqm47-cli: vfo-b-tx-tone: 'D12N' is not accepted; it takes None, a CTCSS tone 60.0-259.9 "
         "or a DCS code such as D023N or D023I\n"},
        {{"vfo-a-frequency=fast"},
         "rqm47-cli: vfo-a-frequency: 'fast' is not accepted; it takes a frequency in MHz, "
         "0-999.99999 (limited to the side's band)\n"},
        {{"vfo-b-band=UHF", "vfo-b-band=VHF"}, "rqm47-cli: vfo-b-band is given twice\n"},
        {{"reset=off"}, "rqm47-cli: reset is read-only\n"},
        {{"tx-under-dual-watch=OFF"}, "rqm47-cli: tx-under-dual-watch is read-only\n"},
        {{"embedded-message=HI"}, "rqm47-cli: embedded-message is read-only\n"},
        {{"colour=red"}, "rqm47-cli: unknown key 'colour'; --help lists the keys\n"},
        {{"squelch-level"}, "rqm47-cli: 'squelch-level' is not KEY=VALUE\n"},
        {{"beep=on", "beep=off"}, "rqm47-cli: beep is given twice\n"},
        {{"fm-2=64", "squelch-level=x"},  // nothing is warned about before the errors are known
         "rqm47-cli: squelch-level: 'x' is not accepted; it takes 0-9\n"},
        {{}, "rqm47-cli: expected at least 2 argument(s), got 1; see --help\n"},
    };
    for (const auto& c : cases) {
        // The input file and the -o option wrap each case. The empty case counts only the file as
        // a positional argument, hence "got 1".
        const Result result = RunCli(QStringList{"set", file} + c.arguments + QStringList{"-o", Path("o.dat")});
        EXPECT_EQ(result.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(result.out, "");
    }
    EXPECT_FALSE(QFile::exists(Path("o.dat")));
    EXPECT_EQ(ReadFile(file), before);
    // A missing input is exit 1 rather than a usage error, and set does not create the file.
    EXPECT_EQ(RunCli({"set", Path("missing.dat"), "beep=on"}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(Path("missing.dat")));
}

TEST_F(SettingsCommandsTest, HelpListsTheKeys) {
    const Result help = RunCli({"set", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The listing aligns each key in a column before its accepted values and ends with the
    // read-only keys.
    for (const char* line : {"\nKeys:\n  time-out-timer        15-600 in steps of 15\n",
                             "\n  squelch-level         0-9\n", "\n  side-tone             OFF, KeyDown, SendANI, KeyDown + SendANI\n",
                             "\n  dtmf-code-15          up to 5 digits of 0-9, A-D, * and #\n",
                             "\n  vfo-b-duplex          OFF, -, +\n",
                             "\nRead-only: tx-under-dual-watch, reset, embedded-message\n"}) {
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(line))) << line << help.out.toStdString();
    }
    EXPECT_EQ(RunCli({"settings", "--help"}).exitCode, 0);
}

}  // namespace
