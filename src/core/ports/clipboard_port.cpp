/*
 * Holds the clipboard port pointer; setting another never deletes the old.
 */
#include "ports/clipboard_port.h"

namespace {
ClipboardPort* clipboardPort = nullptr;
} // namespace

ClipboardPort* Clipboard() {
    return clipboardPort;
}

void SetClipboardPort(ClipboardPort* port) {
    clipboardPort = port;
}
