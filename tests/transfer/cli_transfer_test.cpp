// rqm47-cli read, write, tune and emulate end to end: the emulator and the transfer commands
// run as separate processes and talk over a pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <string_view>

#include "files/data_file.h"
#include "model/frequency.h"
#include "support/serial_fakes.h"

namespace rqm47 {
namespace {

// The bound in milliseconds for every wait on a child process, whether for output or for its end.
constexpr int kProcessTimeoutMs = 60'000;

// exitCode stays -1 when the command did not finish normally; err is all it wrote to stderr.
struct Result {
    int exitCode = -1;
    QString err;
};

// Runs one command to its end and returns its exit code and stderr; a hang or crash is recorded as
// a test failure.
Result RunCli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(RQM47_CLI_PATH), arguments);
    // Closing stdin at once lets a command that reads input see end of file instead of waiting.
    process.closeWriteChannel();
    // A crash counts as not finishing, since the exit code only means something after a normal
    // exit.
    if (!process.waitForFinished(kProcessTimeoutMs) ||
        process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "rqm47-cli did not finish: " << arguments.join(' ').toStdString();
        process.kill();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// `rqm47-cli emulate` running in the background; port() is the terminal it printed.
class Emulator {
public:
    // Starts the emulator and blocks until it prints its first line, which must name the terminal
    // to use.
    explicit Emulator(QStringList arguments) {
        process_.start(QStringLiteral(RQM47_CLI_PATH),
                       QStringList{QStringLiteral("emulate")} + arguments);
        // This waits for a full line. When no data comes in time, the line stays empty and the
        // check below records a failure.
        while (!process_.canReadLine() && process_.waitForReadyRead(kProcessTimeoutMs)) {
        }
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("port: "))) {
            // Skips the six characters of "port: ".
            port_ = line.mid(6);
        } else {
            ADD_FAILURE() << "emulate printed '" << line.toStdString() << "'";
        }
    }
    // An emulator still running is killed, so a failed test leaves no process behind.
    ~Emulator() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kProcessTimeoutMs);
        }
    }

    const QString& port() const { return port_; }

    // Ends the emulator at once, as pulling the cable does.
    void Kill() {
        process_.kill();
        process_.waitForFinished(kProcessTimeoutMs);
    }

    // Waits for the emulator to end by itself; its exit code.
    int Wait() {
        // -1 marks an emulator that did not end in time. It is left running for the destructor to
        // kill.
        if (!process_.waitForFinished(kProcessTimeoutMs)) {
            ADD_FAILURE() << "emulate did not end";
            return -1;
        }
        return process_.exitCode();
    }

private:
    QProcess process_;
    QString port_;
};

// The image goes into an otherwise default model, so only the image decides the records written.
void WriteDataFile(const QString& path, const RadioImage& image) {
    RadioModel model;
    model.radioImage = image;
    const Bytes bytes = EncodeDataFile(model);
    QFile file(path);
    // A failed ASSERT only returns from this helper; the calling test goes on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Records 0-255 of a data file as stored.
RadioImage ReadImageFile(const QString& path) {
    RadioImage image;
    Bytes bytes;
    Bytes memory;
    const std::filesystem::path file(path.toStdString());
    // Both calls report an error by returning a true value. The failure is then recorded and an
    // empty image returned.
    if (ReadDataFile(file, 0, bytes) || DecodeDataFile(bytes, 0, memory)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return image;
    }
    image.SetRadioBytes(memory);
    return image;
}

void ExpectRecordsEqual(const RadioImage& actual, const RadioImage& expected, int first,
                        int last) {
    for (int r = first; r <= last; ++r) {
        // The ASSERT stops at the first differing record, so one bad region is reported once.
        ASSERT_TRUE(std::ranges::equal(actual.Record(r), expected.Record(r))) << "record " << r;
    }
}

class CliTransferTest : public ::testing::Test {
protected:
    // Each test writes into its own temporary folder, which is removed with the fixture.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// The read covers the records the radio sends and takes the rest from the base. Writing the result
// back stores it in the adjusted form and leaves the factory records in place.
TEST_F(CliTransferTest, ReadsTheRadioOverABaseAndWritesItBack) {
    // The two seeds differ, so every byte of radio and base differs, and each expected range shows
    // which source it came from.
    const RadioImage radio = test::PatternImage(0x21);
    const RadioImage base = test::PatternImage(0x99);
    WriteDataFile(Path("radio.dat"), radio);
    WriteDataFile(Path("base.dat"), base);

    {
        Emulator emulator({QStringLiteral("--image"), Path("radio.dat")});
        const Result read = RunCli({QStringLiteral("read"), QStringLiteral("--port"),
                                    emulator.port(), QStringLiteral("-o"), Path("out.dat"),
                                    QStringLiteral("--base"), Path("base.dat")});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_TRUE(read.err.startsWith(QStringLiteral("Opening Port...\n")));
        EXPECT_TRUE(read.err.contains(QStringLiteral("Completion percentage: 100%\n"
                                                     "Reading completed!\nPort Closed.\n")));
        EXPECT_EQ(emulator.Wait(), 0);
    }
    const RadioImage out = ReadImageFile(Path("out.dat"));
    // Records 0-231 come from the radio and 232-255 from the base file.
    ExpectRecordsEqual(out, radio, 0, 231);
    ExpectRecordsEqual(out, base, 232, 255);

    {
        // This emulator saves what it was sent to saved.dat.
        Emulator emulator({QStringLiteral("--save"), Path("saved.dat")});
        const Result write = RunCli({QStringLiteral("write"), QStringLiteral("--port"),
                                     emulator.port(), Path("out.dat")});
        EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
        EXPECT_TRUE(write.err.contains(QStringLiteral("Writing completed!\nPort Closed.\n")));
        EXPECT_EQ(emulator.Wait(), 0);
    }
    const RadioModel factory = DefaultModel();
    RadioImage expected = out;
    // The radio is expected to hold the file after the adjustment for writing, not the file as
    // read.
    AdjustImageForWrite(expected);
    const RadioImage saved = ReadImageFile(Path("saved.dat"));
    ExpectRecordsEqual(saved, expected, 0, 207);
    // Records 208-209 and 232-255 keep the emulator's factory content, so the write does not send
    // them.
    ExpectRecordsEqual(saved, factory.radioImage, 208, 209);
    ExpectRecordsEqual(saved, expected, 210, 231);
    ExpectRecordsEqual(saved, factory.radioImage, 232, 255);
}

// Every completed read is kept in the backup folder, which stderr names; --no-backup keeps none.
TEST_F(CliTransferTest, ReadLeavesABackupAndNamesIt) {
    WriteDataFile(Path("radio.dat"), test::PatternImage(0x33));
    // main points XDG_DATA_HOME at a temporary folder shared by all tests, so backups from earlier
    // reads may be there. The test therefore compares counts and the one new name.
    const QDir backups(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/QN/RQ-M47/backups"));
    const QStringList before = backups.entryList({QStringLiteral("read-*.dat")}, QDir::Files);
    {
        // With --keep, the emulator stays up for the second read in the same block.
        Emulator emulator({QStringLiteral("--image"), Path("radio.dat"), QStringLiteral("--keep")});
        const Result read = RunCli({QStringLiteral("read"), QStringLiteral("--port"),
                                    emulator.port(), QStringLiteral("-o"), Path("out.dat")});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        const QStringList after = backups.entryList({QStringLiteral("read-*.dat")}, QDir::Files);
        ASSERT_EQ(after.size(), before.size() + 1);
        QString added;
        for (const QString& name : after) {
            // The only name missing from before is the backup this read made.
            if (!before.contains(name)) {
                added = backups.filePath(name);
            }
        }
        EXPECT_TRUE(read.err.endsWith(QStringLiteral("Port Closed.\nBackup saved: %1\n").arg(added)))
            << read.err.toStdString();
        // The backup holds the same 256 records as the output file.
        ExpectRecordsEqual(ReadImageFile(added), ReadImageFile(Path("out.dat")), 0, 255);

        const Result quiet = RunCli({QStringLiteral("read"), QStringLiteral("--port"),
                                     emulator.port(), QStringLiteral("-o"), Path("out2.dat"),
                                     QStringLiteral("--no-backup")});
        EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
        EXPECT_FALSE(quiet.err.contains(QStringLiteral("Backup"))) << quiet.err.toStdString();
        // An unchanged listing shows that --no-backup added no file.
        EXPECT_EQ(backups.entryList({QStringLiteral("read-*.dat")}, QDir::Files), after);
    }
}

// write --verify reads the radio again: a radio that holds what was sent passes, one that
// stores a byte wrongly fails the command naming the address.
TEST_F(CliTransferTest, WriteVerifyReadsBackAndNamesTheFirstDifference) {
    WriteDataFile(Path("image.dat"), test::PatternImage(0x44));
    // Each case gives the emulator's extra arguments, the expected exit code and the end of
    // stderr. The corrupt-at address reappears in the failure message. D05 is 3333, which at 16
    // bytes a record lies in record 208.
    const struct {
        QStringList emulatorArguments;
        int exitCode;
        const char* ending;
    } cases[] = {
        {{}, 0, "Port Closed.\nVerified.\n"},
        {{"--fault", "corrupt-at=1A3"}, 1,
         "Port Closed.\nrqm47-cli: Write failed: the radio differs from what was sent at "
         "address 1A3.\n"},
        // Records 208-209 are never written, so a fault there is no difference.
        {{"--fault", "corrupt-at=D05"}, 0, "Verified.\n"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh emulator, kept up with --keep for the read that follows the
        // write.
        Emulator emulator(QStringList{QStringLiteral("--keep")} + c.emulatorArguments);
        const Result write = RunCli({QStringLiteral("write"), QStringLiteral("--port"),
                                     emulator.port(), Path("image.dat"), QStringLiteral("--verify")});
        EXPECT_EQ(write.exitCode, c.exitCode) << write.err.toStdString();
        // A verified write runs a full write and then a full read, whatever the verdict.
        EXPECT_TRUE(write.err.contains(QStringLiteral("Writing completed!")));
        EXPECT_TRUE(write.err.contains(QStringLiteral("Reading completed!")));
        EXPECT_TRUE(write.err.endsWith(QString::fromUtf8(c.ending))) << write.err.toStdString();
    }
}

TEST_F(CliTransferTest, FailedReadRetriesThenWritesNoFile) {
    // With the silent fault, every attempt ends in a timeout.
    Emulator emulator({QStringLiteral("--fault"), QStringLiteral("silent")});
    const Result read = RunCli({QStringLiteral("read"), QStringLiteral("--port"), emulator.port(),
                                QStringLiteral("-o"), Path("out.dat"), QStringLiteral("--retries"),
                                QStringLiteral("1")});
    EXPECT_EQ(read.exitCode, 1);
    // --retries 1 allows one attempt after the first, so both the opening line and the timeout
    // appear twice.
    EXPECT_EQ(read.err.count(QStringLiteral("Opening Port...")), 2);
    EXPECT_EQ(read.err.count(QStringLiteral("ERROR:Timeout while waiting for data blocks.\n")), 2);
    EXPECT_TRUE(read.err.endsWith(
        QStringLiteral("Port Closed.\nrqm47-cli: %1: Check Connection.\n").arg(emulator.port())))
        << read.err.toStdString();
    // A failed read leaves no output file, not even a partial one.
    EXPECT_FALSE(QFile::exists(Path("out.dat")));
    EXPECT_EQ(emulator.Wait(), 0);  // the end byte still reached it
}

// Checks which records a tune read takes from the radio and when a tune write goes ahead.
TEST_F(CliTransferTest, TuneReadsOverAFileAndWritesOnlyWhenTheRangeMatchesOrIsForced) {
    const RadioImage radio = test::PatternImage(0x21);
    const RadioImage file = test::PatternImage(0x99);
    WriteDataFile(Path("radio.dat"), radio);
    WriteDataFile(Path("in.dat"), file);
    const QStringList tuning{QStringLiteral("--mode"), QStringLiteral("tuning")};

    {
        Emulator emulator(tuning + QStringList{QStringLiteral("--image"), Path("radio.dat")});
        const Result read =
            RunCli({QStringLiteral("tune"), QStringLiteral("read"), QStringLiteral("--port"),
                    emulator.port(), Path("in.dat"), QStringLiteral("-o"), Path("out.dat")});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_TRUE(read.err.startsWith(QStringLiteral("Opening Port...\n")));
        EXPECT_TRUE(read.err.endsWith(QStringLiteral("Reading completed!\nPort Closed.\n")));
        EXPECT_EQ(emulator.Wait(), 0);
    }
    const RadioImage out = ReadImageFile(Path("out.dat"));
    // A tune read over in.dat takes records 240-252 and byte 6 of record 208 from the radio. Every
    // other byte keeps the file's content.
    RadioImage expected = file;
    for (int r = 240; r <= 252; ++r) {
        expected.SetRecord(r, radio.Record(r));
    }
    expected.Set(208, 6, radio.At(208, 6));
    EXPECT_EQ(out.RadioBytes(), expected.RadioBytes());

    // The radio's record 208 differs from the file's: refused, then forced.
    RadioImage forced = radio;
    for (int r = 240; r <= 252; ++r) {
        forced.SetRecord(r, file.Record(r));
    }
    // Both runs start from radio.dat, so the refused run can be checked by the saved image
    // equalling the radio's.
    for (const bool force : {false, true}) {
        Emulator emulator(tuning + QStringList{QStringLiteral("--image"), Path("radio.dat"),
                                               QStringLiteral("--save"), Path("saved.dat")});
        QStringList arguments{QStringLiteral("tune"), QStringLiteral("write"),
                              QStringLiteral("--port"), emulator.port(), Path("in.dat")};
        if (force) {
            arguments << QStringLiteral("--force");
        }
        const Result write = RunCli(arguments);
        EXPECT_EQ(emulator.Wait(), 0);  // the end byte reached it either way
        if (force) {
            EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
            EXPECT_TRUE(write.err.endsWith(QStringLiteral("Writing completed!\nPort Closed.\n")));
            EXPECT_EQ(ReadImageFile(Path("saved.dat")).RadioBytes(), forced.RadioBytes());
        } else {
            EXPECT_EQ(write.exitCode, 1);
            EXPECT_TRUE(write.err.endsWith(
                QStringLiteral("rqm47-cli: %1: the radio's frequency range differs from record "
                               "208 of the file; nothing was written (--force writes anyway)\n")
                    .arg(emulator.port())))
                << write.err.toStdString();
            // The refused write still ends with a save, and that save is the radio unchanged.
            EXPECT_EQ(ReadImageFile(Path("saved.dat")).RadioBytes(), radio.RadioBytes());
        }
    }

    // A file whose record 208 is the radio's writes without a question (the factory radio).
    RadioImage sameRange = forced;
    sameRange.SetRecord(208, DefaultModel().radioImage.Record(208));
    WriteDataFile(Path("same-range.dat"), sameRange);
    {
        Emulator emulator(tuning + QStringList{QStringLiteral("--save"), Path("saved.dat")});
        const Result write = RunCli({QStringLiteral("tune"), QStringLiteral("write"),
                                     QStringLiteral("--port"), emulator.port(),
                                     Path("same-range.dat")});
        EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
        EXPECT_EQ(emulator.Wait(), 0);
    }
    const RadioImage saved = ReadImageFile(Path("saved.dat"));
    ExpectRecordsEqual(saved, file, 240, 252);
    // Records 253-255 keep the factory content although the file holds other bytes there, so a
    // tune write sends only 240-252.
    ExpectRecordsEqual(saved, DefaultModel().radioImage, 253, 255);
}

// The tune read follows the same retry rule as the normal read, and a failed run also leaves no
// output file.
TEST_F(CliTransferTest, FailedTuneReadRetriesThenWritesNoFile) {
    // drop-at=5 is a fault that breaks the tune read, so both attempts end in a timeout.
    Emulator emulator({QStringLiteral("--mode"), QStringLiteral("tuning"), QStringLiteral("--fault"),
                       QStringLiteral("drop-at=5")});
    const Result read = RunCli({QStringLiteral("tune"), QStringLiteral("read"),
                                QStringLiteral("--port"), emulator.port(), QStringLiteral("-o"),
                                Path("out.dat"), QStringLiteral("--retries"), QStringLiteral("1")});
    // The exit code 1 comes after the retry is used up.
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_EQ(read.err.count(QStringLiteral("ERROR:Timeout while waiting for data blocks.\n")), 2);
    EXPECT_TRUE(read.err.endsWith(
        QStringLiteral("Port Closed.\nrqm47-cli: %1: Check Connection.\n").arg(emulator.port())))
        << read.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.dat")));
    EXPECT_EQ(emulator.Wait(), 0);
}

// Starts rqm47-cli with `arguments` and waits until its transfer log shows `text`.
bool StartAndWaitFor(QProcess& process, const QStringList& arguments, const QString& text,
                     QString& err) {
    // The transfer log goes to stderr. err keeps everything seen so far, and the caller adds what
    // comes later.
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(RQM47_CLI_PATH), arguments);
    while (!err.contains(text)) {
        // This returns false when nothing more comes within the timeout, which also happens once
        // the process has ended.
        if (!process.waitForReadyRead(kProcessTimeoutMs)) {
            return false;
        }
        err += QString::fromUtf8(process.readAllStandardError());
    }
    return true;
}

// An interrupted transfer still ends the radio cleanly and leaves no output file.
TEST_F(CliTransferTest, SignalsEndTheTransferWithTheEndByteAndWriteNoFile) {
    WriteDataFile(Path("image.dat"), test::PatternImage(1));
    // The exit code is 128 plus the signal number: SIGINT (2) gives 130 and SIGTERM (15) gives
    // 143.
    const struct {
        const char* command;
        int signalNumber;
        int exitCode;
        const char* reason;
    } cases[] = {
        {"read", SIGINT, 130, "interrupted"},
        {"write", SIGTERM, 143, "terminated"},
        {"tune read", SIGINT, 130, "interrupted"},
    };
    for (const auto& c : cases) {
        const bool tune = std::string_view(c.command).starts_with("tune");
        // Every case paces the emulator; the tune cases also switch it to tuning mode.
        Emulator emulator(tune ? QStringList{QStringLiteral("--pace"), QStringLiteral("--mode"),
                                             QStringLiteral("tuning")}
                               : QStringList{QStringLiteral("--pace")});
        // "tune read" splits into two arguments. Read commands get an output file and the write
        // command gets the image to send.
        QStringList arguments = QString::fromLatin1(c.command).split(u' ');
        arguments << QStringLiteral("--port") << emulator.port();
        arguments << (std::string_view(c.command).ends_with("read")
                          ? QStringList{QStringLiteral("-o"), Path("out.dat")}
                          : QStringList{Path("image.dat")});
        QProcess process;
        QString err;
        // The signal is sent only after the log shows 0%, so the transfer is under way.
        ASSERT_TRUE(StartAndWaitFor(process, arguments, QStringLiteral("percentage: 0%"), err))
            << c.command << ": " << err.toStdString();
        ::kill(static_cast<pid_t>(process.processId()), c.signalNumber);
        ASSERT_TRUE(process.waitForFinished(kProcessTimeoutMs));
        err += QString::fromUtf8(process.readAllStandardError());
        // A normal exit with the expected code shows the command catches the signal and ends by
        // itself.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << c.command;
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.command;
        EXPECT_TRUE(err.endsWith(QStringLiteral("Port Closed.\nrqm47-cli: %1: %2; the transfer "
                                                "was ended\n")
                                     .arg(emulator.port(), QString::fromLatin1(c.reason))))
            << err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("out.dat")));
        EXPECT_EQ(emulator.Wait(), 0) << c.command;  // the end byte reached the radio
    }
}

// A port that fails mid-transfer must not leave the error message glued to the progress line.
TEST_F(CliTransferTest, AnUnpluggedPortsErrorStartsALineOfItsOwn) {
    Emulator emulator({QStringLiteral("--pace")});
    QProcess process;
    QString err;
    ASSERT_TRUE(StartAndWaitFor(process,
                                {QStringLiteral("read"), QStringLiteral("--port"), emulator.port(),
                                 QStringLiteral("-o"), Path("out.dat")},
                                QStringLiteral("percentage: 0%"), err));
    // Killing the emulator mid-read makes the port fail under the reading command.
    emulator.Kill();
    ASSERT_TRUE(process.waitForFinished(kProcessTimeoutMs));
    err += QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("\nrqm47-cli: %1: ").arg(emulator.port())))
        << err.toStdString();
    // No character other than a newline may come right before "rqm47-cli:", so the error never
    // continues the progress line.
    EXPECT_FALSE(err.contains(QRegularExpression(QStringLiteral("[^\n]rqm47-cli:"))))
        << err.toStdString();
    EXPECT_TRUE(err.endsWith(QLatin1Char('\n'))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.dat")));
}

// Malformed command lines exit with 2 and ports that cannot be used exit with 1; every message
// starts with the program's name.
TEST_F(CliTransferTest, RefusesBadCommandLinesAndPorts) {
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"read", "-o", "x.dat"}, 2},
        {{"read", "--port", "1"}, 2},
        {{"read", "--port", "1", "-o", "x.dat", "--retries", "-1"}, 2},
        {{"write", "--port", "1"}, 2},
        {{"emulate", "--fault", "loud"}, 2},
        {{"emulate", "--fault", "drop-at=0"}, 2},
        {{"emulate", "--mode", "service"}, 2},
        {{"tune"}, 2},
        {{"tune", "erase", "--port", "1"}, 2},
        {{"tune", "read", "--port", "1"}, 2},
        {{"tune", "read", "--port", "1", "a.dat", "b.dat", "-o", "x.dat"}, 2},
        {{"tune", "write", "--port", "1"}, 2},
        {{"tune", "write", "--port", "1", "missing.dat", "--retries", "x"}, 2},
        {{"write", "--port", "/dev/rqm47-no-such-port", "missing.dat"}, 1},
    };
    for (const auto& c : cases) {
        const Result result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("rqm47-cli: ")))
            << result.err.toStdString();
    }

    WriteDataFile(Path("image.dat"), test::PatternImage(1));
    // With a real image file, a missing port exits with 1 and the message names the port first.
    const Result noPort = RunCli({QStringLiteral("write"), QStringLiteral("--port"),
                                  QStringLiteral("/dev/rqm47-no-such-port"), Path("image.dat")});
    EXPECT_EQ(noPort.exitCode, 1);
    EXPECT_TRUE(noPort.err.startsWith(QStringLiteral("rqm47-cli: /dev/rqm47-no-such-port: ")))
        << noPort.err.toStdString();

    // A bare name is a device in /dev; what is not a terminal is not a serial port.
    const struct {
        const char* port;
        const char* error;
    } ports[] = {
        {"null", "rqm47-cli: /dev/null: not a serial port\n"},
        {"rqm47-no-such-port", "rqm47-cli: /dev/rqm47-no-such-port: No such file or directory\n"},
    };
    // A bare port name is looked up in /dev. The whole stderr must be exactly the one line given.
    for (const auto& p : ports) {
        const Result result = RunCli({QStringLiteral("write"), QStringLiteral("--port"),
                                      QString::fromLatin1(p.port), Path("image.dat")});
        EXPECT_EQ(result.exitCode, 1) << p.port;
        EXPECT_EQ(result.err, QString::fromLatin1(p.error)) << p.port;
    }
    // A regular file given as the port is refused and named by the path as given.
    const Result regular = RunCli({QStringLiteral("write"), QStringLiteral("--port"),
                                   Path("image.dat"), Path("image.dat")});
    EXPECT_EQ(regular.err, QStringLiteral("rqm47-cli: %1: not a serial port\n").arg(Path("image.dat")));
}

}  // namespace
}  // namespace rqm47

int main(int argc, char** argv) {
    // Backups of the reads go to a folder of the test's own, never the user's.
    QTemporaryDir dataHome;
    // The variable is set before anything reads it, and the child processes the tests start
    // inherit it. The folder lives until main returns.
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
