#pragma once

#include <cstdint>

// The display font's character cell in pixels, measured at start-up; the same for every
// document. Pens and geometry use it to turn columns into rows that look as long on screen.
extern int16_t fontWidth;
extern int16_t fontHeight;
