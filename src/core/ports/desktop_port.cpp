/*
 * Keeps the desktop port pointer that callers fetch, without owning it.
 */
#include "ports/desktop_port.h"

namespace {
DesktopPort* desktopPort = nullptr;
} // namespace

DesktopPort* Desktop() {
    return desktopPort;
}

void SetDesktopPort(DesktopPort* port) {
    desktopPort = port;
}
