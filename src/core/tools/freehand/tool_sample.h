#pragma once

// Takes the draw character from a cell of the drawing. It is not a tool of its own: a
// Control-click with Pencil, Rubber, Bucket, Line, Circle or Rectangle calls it.

#include "base/geometry.h"

#include <cstdint>

struct Document;

// Sets the draw character from the drawing's cell under `localPoint` (pulled onto the page; a
// floating page is not looked at); an empty cell gives a space. The caller clears its own
// automatic flag first and redraws the Character button after.
void SampleMouse(Document& document, Point localPoint);
// The dropper cursor with the title "Sample Tool" as both help lines.
uint32_t SamplePlacing(Document& document, Point localPoint);
