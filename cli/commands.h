#pragma once

#include <QStringList>

namespace rqm47::cli {

// Every subcommand has this signature: it gets its own arguments, arguments[0] being
// "rqm47-cli <command>", and returns the exit code.
using CommandFunction = int (*)(const QStringList& arguments);

struct Command {
    const char* name;
    const char* summary;
    CommandFunction run;
    // Runs under a QGuiApplication on the offscreen platform (it paints, but shows nothing).
    bool paints = false;
};

}  // namespace rqm47::cli
