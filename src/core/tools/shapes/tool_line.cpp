#include "tools/shapes/tool_line.h"

#include "document/document.h"
#include "page/offscreen.h"
#include "prefs/preferences.h"
#include "tools/framework/character_key.h"
#include "tools/shapes/shape_drag.h"

#include <algorithm>
#include <climits>

namespace {

constexpr uint32_t lineTitle = 15;
constexpr uint32_t lineDetail = 212;

class LineDrag final : public ShapeDrag {
public:
    using ShapeDrag::ShapeDrag;

private:
    void Constrain(const DragSample& sample, int& col, int& row) override {
        if (sample.shift) LineConstrain(oldCol_, oldRow_, col, row);
    }

    Error Build(Document& document, Page& page, int col, int row, int& atCol, int& atRow) override {
        Rect rect;
        MakeRectangle(rect, oldCol_, oldRow_, col, row, wholeNone);
        atCol = rect.left;
        atRow = rect.top;
        const bool otherDiag = (col < oldCol_) != (row < oldRow_);
        return LineMakePage(page, document.now.back, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, otherDiag, ShapeCharacter(preferences.lineAuto),
                            ShapePenSize());
    }
};

uint8_t SlopeCharacter(int width, int height, bool otherDiag) {
    if (width > 2 * height) return '-';
    if (height > 2 * width) return '|';
    return otherDiag ? '/' : '\\';
}

// Cell coordinates are 16-bit; a constrained end cell is kept within them.
int ClampCell(int value) {
    return std::clamp(value, int{INT16_MIN}, int{INT16_MAX});
}

} // namespace

void LineKey(Document& document, int8_t keyChar) {
    CharacterKey(document, &preferences.lineAuto, keyChar);
}

DragPtr LineMouse(Document& document, const DragSample& press) {
    int16_t oldCol, oldRow;
    if (!ShapeBegin(document, press, preferences.lineAuto, oldCol, oldRow)) return nullptr;
    return std::make_unique<LineDrag>(oldCol, oldRow);
}

void LineButtons(Document& document, bool activated) {
    ShapeButtons(document, activated, &preferences.lineAuto, true);
}

uint32_t LinePlacing(Document& document, Point localPoint) {
    return ShapePlacing(document, localPoint, lineTitle, lineDetail);
}

void LineConstrain(int oldCol, int oldRow, int& col, int& row) {
    const int dx = col - oldCol, dy = row - oldRow;
    if (dx == 0) return;
    // Both differences are 16-bit, so the slope in 256ths fits easily.
    const int g = 256 * dy / dx;
    if (g > 512 || g <= -512)
        col = oldCol;
    else if (g > 256)
        row = oldRow + dx;
    else if (g > 128)
        col = oldCol + dy;
    else if (g > -128)
        row = oldRow;
    else if (g > -256)
        col = oldCol - dy;
    else
        row = oldRow - dx;
    col = ClampCell(col);
    row = ClampCell(row);
}

Error LineMakePage(Page& page, const Page& refPage, int atCol, int atRow, int width, int height,
                   bool otherDiag, uint8_t character, int size) {
    const int vertSize = ShapeVertSize(size);
    Offscreen raster;
    if (Error error = MyCreateOffscreen(raster, width + 1, height + 1, 1)) {
        page = Page{};
        return error;
    }
    // A thick pen's blocks hanging below the last row a page can have are cut there.
    const int rows = std::min(height + vertSize, shapeLastRow + 1 - atRow);
    if (Error error = ShapePageNew(page, width + size, rows)) return error;
    if (character == 0) character = SlopeCharacter(width, height, otherDiag);

    // The primitive leaves out its end point: aimed at twice the distance, the line reaches the
    // far corner of the raster too.
    if (otherDiag)
        OffscreenLine(raster, width, 0, -width, 2 * height, offBlack);
    else
        OffscreenLine(raster, 0, 0, 2 * width, 2 * height, offBlack);

    // Compounds look only at the drawing, never at blocks this line wrote already, so the
    // overlapping blocks of a thick line do not combine with each other.
    const bool compounds = preferences.compounds != 0;
    auto cellFor = [&](int pageCol, int pageRow) {
        const int col = atCol + pageCol, row = atRow + pageRow;
        if (!compounds || col < 0 || row < 0 || col >= refPage.width || row >= refPage.height)
            return character;
        return LineCompound(character, refPage.At(col, row));
    };
    for (int i = 0; i <= height; ++i) {
        const uint8_t* bits = OffscreenRow(raster, i);
        for (int j = 0; j <= width; ++j) {
            if (bits[j >> 3] == 0) {
                j |= 7; // a white byte: on to the next one
                continue;
            }
            if (!OffscreenRowBit(bits, j)) continue;
            for (int subRow = i; subRow < std::min(i + vertSize, rows); ++subRow)
                for (int subCol = j; subCol < j + size; ++subCol)
                    page.At(subCol, subRow) = cellFor(subCol, subRow);
        }
    }
    MyDisposeOffscreen(raster);
    return 0;
}
