/*
 * Stores the window port pointer, null at first; installing null removes it.
 */
#include "ports/doc_window_port.h"

namespace {
DocumentWindowPort* windowPort = nullptr;
} // namespace

DocumentWindowPort* DocumentWindow() {
    return windowPort;
}

void SetDocumentWindowPort(DocumentWindowPort* port) {
    windowPort = port;
}
