#include "tools/shapes/tool_rectangle.h"

#include "prefs/preferences.h"
#include "tools/framework/character_key.h"
#include "tools/shapes/shape_drag.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t rectangleTitle = 19;
constexpr uint32_t rectangleDetail = 214;
} // namespace

void RectangleKey(Document& document, int8_t keyChar) {
    CharacterKey(document, &preferences.rectangleAuto, keyChar);
}

DragPtr RectangleMouse(Document& document, const DragSample& press) {
    return BoxShapeMouse(document, press, preferences.rectangleAuto, RectangleMakePage);
}

void RectangleButtons(Document& document, bool activated) {
    ShapeButtons(document, activated, &preferences.rectangleAuto, false);
}

uint32_t RectanglePlacing(Document& document, Point localPoint) {
    return ShapePlacing(document, localPoint, rectangleTitle, rectangleDetail);
}

Error RectangleMakePage(Page& page, int width, int height, uint8_t character, int size) {
    if (Error error = ShapePageNew(page, width, height)) return error;
    const bool automatic = character == 0;

    const int sides = std::min(size, (width + 1) / 2);
    const uint8_t side = automatic ? '|' : character;
    for (int i = 0; i < sides; ++i)
        for (int row = 0; row < height; ++row) {
            page.At(i, row) = side;
            page.At(width - 1 - i, row) = side;
        }

    // Each row of the top and bottom is inset by its depth, so it meets the sides in a mitre and
    // overwrites them there.
    const int ends = std::min(size, (height + 1) / 2);
    for (int i = 0; i < ends; ++i) {
        const int from = i, to = width - 1 - i; // inclusive
        if (from > to) continue;
        for (int row : {i, height - 1 - i}) {
            uint8_t* cells = &page.At(0, row);
            if (!automatic) {
                std::memset(cells + from, character, static_cast<size_t>(to - from + 1));
                continue;
            }
            if (to > from + 1)
                std::memset(cells + from + 1, '-', static_cast<size_t>(to - from - 1));
            cells[from] = '+';
            cells[to] = '+';
        }
    }
    return 0;
}
