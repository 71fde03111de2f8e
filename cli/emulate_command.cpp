// rqm47-cli emulate: an emulated radio on a pseudo-terminal, to try the program without a radio.
#include <atomic>
#include <csignal>
#include <cstdio>

#include "cli/file_commands.h"
#include "cli/transfer_commands.h"
#include "emulator/pty_emulator.h"

namespace rqm47::cli {
namespace {

// The emulator a signal stops; a signal handler can reach nothing else.
std::atomic<PtyEmulator*> servingEmulator{nullptr};

// Runs as the SIGINT and SIGTERM handler. It loads the pointer atomically and only asks a set
// emulator to stop; when no emulator is set it does nothing.
extern "C" void StopServing(int) {
    if (PtyEmulator* emulator = servingEmulator.load()) {
        emulator->RequestStop();
    }
}

}  // namespace

// Builds EmulatorOptions from the flags and seeds the memory from --image or the default image. It
// then opens the pseudo-terminal and serves, with SIGINT and SIGTERM turned into a stop request.
// Afterwards it reports statistics on stderr and saves the memory when --save is given.
int RunEmulate(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the radio on a pseudo-terminal. The first line on stdout names the terminal "
        "(\"port: /dev/pts/N\"); give it to read, write, tune or the program as the port. "
        "Serves until the program sends the end byte, or with --keep until interrupted, then "
        "saves the radio's memory if --save is given. The two exchanges open alike, so --mode "
        "says which one the radio answers: clone for read and write, tuning for tune read and "
        "tune write.\n\n"
        "Faults: silent (never answers), short-handshake (answers the handshake with one "
        "byte), nak (answers the handshake with 0x15), echo (sends every frame back before "
        "the answer, as a cable with echo does), garbage-identification (identifies with "
        "bytes unlike its band-limit records), drop-at=N (stops answering at frame N; the "
        "handshake is frame 1), corrupt-at=ADDR (stores the byte written to the hex radio "
        "address ADDR with its lowest bit flipped, as a failing memory cell does)."));
    const QCommandLineOption image(QStringLiteral("image"),
                                   QStringLiteral("The radio's memory at the start (default: "
                                                  "the factory-default image)."),
                                   QStringLiteral("file"));
    const QCommandLineOption save(QStringLiteral("save"),
                                  QStringLiteral("Write the radio's memory to this data file "
                                                 "on exit."),
                                  QStringLiteral("file"));
    // Because --mode has a default value, parser.value(mode) gives "clone" when the flag is
    // absent, so ParseEmulatorMode always gets a name to check.
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("clone (read and write) or tuning (tune read "
                                                 "and tune write, the service link); default "
                                                 "clone."),
                                  QStringLiteral("mode"), QStringLiteral("clone"));
    const QCommandLineOption pace(QStringLiteral("pace"),
                                  QStringLiteral("Take the wire time of 9600 baud for every "
                                                 "byte, in both directions."));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("Serve one session after another until "
                                                 "interrupted."));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Misbehave on purpose: silent, "
                                                  "short-handshake, nak, echo, "
                                                  "garbage-identification, drop-at=N or "
                                                  "corrupt-at=ADDR."),
                                   QStringLiteral("fault"));
    parser.addOptions({image, save, mode, pace, keep, fault});
    if (const int code = ParseCommandLine(parser, arguments, 0); code >= 0) {
        return code;
    }

    EmulatorOptions options;
    options.pace = parser.isSet(pace);
    options.keep = parser.isSet(keep);
    // An unknown name is a usage error that quotes it; for example, --mode=service prints "--mode
    // is clone or tuning, not 'service'".
    const auto parsedMode = ParseEmulatorMode(parser.value(mode).toStdString());
    if (!parsedMode) {
        return UsageError(QStringLiteral("--mode is clone or tuning, not '%1'")
                              .arg(parser.value(mode)));
    }
    options.mode = *parsedMode;
    // Without --fault, options.fault keeps the value EmulatorOptions starts with.
    if (parser.isSet(fault)) {
        const auto parsedFault = ParseEmulatorFault(parser.value(fault).toStdString());
        if (!parsedFault) {
            return UsageError(QStringLiteral("unknown --fault '%1'; see --help")
                                  .arg(parser.value(fault)));
        }
        options.fault = *parsedFault;
    }

    // The model is built even without --image, because --save later encodes it with the served
    // memory put in its place.
    RadioModel model = DefaultModel();
    if (parser.isSet(image)) {
        Bytes memory;
        if (const auto code = ReadDataFileMemory(parser.value(image), memory)) {
            return *code;
        }
        // Only the radio image's bytes are replaced. The rest of the model stays as DefaultModel
        // built it and goes into any saved data file.
        model.radioImage.SetRadioBytes(memory);
    }

    PtyEmulator emulator(model.radioImage, options);
    // An engaged optional from Open is an error text. Nothing has been served, and the command
    // fails before any port line is printed.
    if (const auto error = emulator.Open()) {
        PrintErrorLine(QStringLiteral("rqm47-cli: emulate: %1").arg(QString::fromStdString(*error)));
        return kExitFailure;
    }
    PrintOut(QStringLiteral("port: %1\n").arg(QString::fromStdString(emulator.portName())));
    // The port line is flushed at once, so a process reading stdout through a pipe sees it before
    // Serve blocks. Otherwise block-buffered stdout could hold the line back.
    std::fflush(stdout);

    // The pointer is set before the handlers are installed and cleared only after the previous
    // handlers are back. This means a handler that runs while Serve is active finds the emulator
    // in place.
    servingEmulator = &emulator;
    const auto previousInt = std::signal(SIGINT, StopServing);
    const auto previousTerm = std::signal(SIGTERM, StopServing);
    // Blocks until the program sends the end byte, or with --keep until a signal asks the emulator
    // to stop.
    emulator.Serve();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    servingEmulator = nullptr;

    const EmulatorStats stats = emulator.Stats();
    // Statistics go to stderr, so stdout carries only the port line. The session time is printed
    // with one decimal, for example 1234.5.
    PrintError(QStringLiteral("rqm47-cli emulate: %1 session(s), %2 frames, %3 bytes in, %4 "
                              "bytes out; last session %5 ms from its first byte to its end "
                              "byte\n")
                   .arg(stats.sessions)
                   .arg(stats.frames)
                   .arg(stats.bytesIn)
                   .arg(stats.bytesOut)
                   .arg(stats.sessionMilliseconds, 0, 'f', 1));
    // The served memory replaces the model's image, so writes made during the session end up in
    // the saved data file. Without --save, that memory is dropped.
    if (parser.isSet(save)) {
        model.radioImage = emulator.Memory();
        return WriteOutput(parser.value(save), EncodeDataFile(model));
    }
    return kExitOk;
}

}  // namespace rqm47::cli
