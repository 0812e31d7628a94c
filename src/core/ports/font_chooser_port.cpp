/*
 * Holds the font chooser pointer, which callers must test for null.
 */
#include "ports/font_chooser_port.h"

namespace {
FontChooserPort* fontChooserPort = nullptr;
} // namespace

FontChooserPort* FontChooser() {
    return fontChooserPort;
}

void SetFontChooserPort(FontChooserPort* port) {
    fontChooserPort = port;
}
