/*
 * Defines the shared cell size, starting at 8 by 16.
 */
#include "page/cell_size.h"

int16_t fontWidth = 8;
int16_t fontHeight = 16;
