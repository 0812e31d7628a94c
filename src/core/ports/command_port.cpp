/*
 * Keeps the program's one command port, null until set.
 */
#include "ports/command_port.h"

namespace {
CommandPort* commandPort = nullptr;
} // namespace

CommandPort* CommandsPort() {
    return commandPort;
}

// The old port is not deleted; null uninstalls.
void SetCommandPort(CommandPort* port) {
    commandPort = port;
}
