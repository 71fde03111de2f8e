#pragma once

#include <vector>

#include "cli/commands.h"
#include "cli/file_commands.h"
#include "cli/transfer_commands.h"

namespace rqm47::cli {

// One entry per subcommand; each is defined in a file of its own (cli/<name>_command.cpp).

inline const std::vector<Command> kCommands = {
    {"new", "Write the default image as a data file", RunNew},
    {"decode", "Write the radio memory of a data file (4,096 bytes)", RunDecode},
    {"encode", "Make a data file from 4,096 bytes of radio memory", RunEncode},
    {"channels", "Print the used channels as CSV", RunChannels},
    {"dump", "Print the radio memory of a data file in hex", RunDump},
    {"info", "Print a summary of a data file", RunInfo},
    {"diff", "Print the bytes that differ between two data files", RunDiff},
    {"export", "Write the used channels as a CSV channel list", RunExport},
    {"import", "Import a CSV channel list into a data file", RunImport},
    {"settings", "Print the settings of a data file as key=value", RunSettings},
    {"set", "Change settings of a data file: KEY=VALUE...", RunSet},
    {"print", "Write the printed channel list as a PDF", RunPrint, true},
    {"read", "Read the radio's memory into a data file", RunRead},
    {"write", "Write a data file into the radio", RunWrite},
    {"tune", "Read or write the radio's tuning values (service)", RunTune},
    {"emulate", "Play the radio on a pseudo-terminal", RunEmulate},
};

}  // namespace rqm47::cli
