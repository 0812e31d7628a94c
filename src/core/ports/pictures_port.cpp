/*
 * Keeps the pictures port pointer, replaced by plain assignment without locking.
 */
#include "ports/pictures_port.h"

namespace {
PicturesPort* picturesPort = nullptr;
} // namespace

PicturesPort* Pictures() {
    return picturesPort;
}

void SetPicturesPort(PicturesPort* port) {
    picturesPort = port;
}
