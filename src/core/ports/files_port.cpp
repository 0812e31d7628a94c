/*
 * Keeps one files port pointer for the whole program, unowned.
 */
#include "ports/files_port.h"

namespace {
FilesPort* filesPort = nullptr;
} // namespace

FilesPort* Files() {
    return filesPort;
}

void SetFilesPort(FilesPort* port) {
    filesPort = port;
}
