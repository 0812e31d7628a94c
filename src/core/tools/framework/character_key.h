#pragma once

#include <cstdint>

struct Document;

// The key procedure the character tools share (Pencil, Bucket, Line, Circle, Rectangle and
// Big Text): the arrows scroll, Backspace returns to the automatic character, and any other
// key becomes the draw character and switches to manual. `autoChar` is the tool's automatic
// flag, or null for a tool without automatic mode (then Backspace is an ordinary key).
// Outside 32 to 127, unless non-ASCII characters are allowed, the key is refused with a
// message.
void CharacterKey(Document& document, uint8_t* autoChar, int8_t keyChar);
