/*
 * Keeps the fonts port pointer; the installer retains ownership of it.
 */
#include "ports/fonts_port.h"

namespace {
FontsPort* fontsPort = nullptr;
} // namespace

FontsPort* Fonts() {
    return fontsPort;
}

void SetFontsPort(FontsPort* port) {
    fontsPort = port;
}
