#pragma once

// Makes the program's images (icons, cursors) available under ":/". The resources live in a
// static library, whose registration the linker may otherwise drop. Safe to call often.
void LoadAppResources();
