#pragma once

#include <vector>

#include "cli/commands.h"

namespace rqm47::cli {

// One entry per subcommand; each is defined in a file of its own (cli/<name>_command.cpp).

inline const std::vector<Command> kCommands = {
};

}  // namespace rqm47::cli
