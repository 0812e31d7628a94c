#include "tools/shapes/tool_circle.h"

#include "page/offscreen.h"
#include "prefs/preferences.h"
#include "tools/framework/character_key.h"
#include "tools/shapes/shape_drag.h"

#include <cstdlib>

namespace {
constexpr uint32_t circleTitle = 17;
constexpr uint32_t circleDetail = 213;
} // namespace

void CircleKey(Document& document, int8_t keyChar) {
    CharacterKey(document, &preferences.circleAuto, keyChar);
}

DragPtr CircleMouse(Document& document, const DragSample& press) {
    return BoxShapeMouse(document, press, preferences.circleAuto, CircleMakePage);
}

void CircleButtons(Document& document, bool activated) {
    ShapeButtons(document, activated, &preferences.circleAuto, false);
}

uint32_t CirclePlacing(Document& document, Point localPoint) {
    return ShapePlacing(document, localPoint, circleTitle, circleDetail);
}

uint8_t CircleCharacter(int col, int row, int width, int height) {
    // The corner's offset from the centre, doubled so the comparisons against half the width
    // and half the height stay in integers (row numbers increase downward).
    const int64_t x = 2 * int64_t{col} - width, y = 2 * int64_t{row} - height;
    const int64_t ax = std::llabs(x), ay = std::llabs(y);
    if (height * ax >= 2 * width * ay) return '|';
    if (width * ay >= 2 * height * ax) return '-';
    return x * y > 0 ? '/' : '\\';
}

Error CircleMakePage(Page& page, int width, int height, uint8_t character, int size) {
    const int vertSize = ShapeVertSize(size);
    Offscreen raster;
    if (Error error = MyCreateOffscreen(raster, width, height, 1)) {
        page = Page{};
        return error;
    }
    if (Error error = ShapePageNew(page, width, height)) return error;
    // One pixel a cell: the pen is `size` cells thick across the ends and `vertSize` across the
    // top and bottom, which is what makes it look even on screen.
    OffscreenEllipse(raster, Rect{0, 0, width, height}, size, vertSize, offBlack);
    for (int i = 0; i < height; ++i) {
        const uint8_t* bits = OffscreenRow(raster, i);
        uint8_t* cells = page.Cells() + static_cast<size_t>(i) * page.width;
        for (int j = 0; j < width; ++j) {
            if (bits[j >> 3] == 0) {
                j |= 7; // a white byte: on to the next one
                continue;
            }
            if (OffscreenRowBit(bits, j))
                cells[j] = character ? character : CircleCharacter(j, i, width, height);
        }
    }
    MyDisposeOffscreen(raster);
    return 0;
}
