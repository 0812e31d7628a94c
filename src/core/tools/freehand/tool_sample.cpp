/*
 * Reads the character under a point of the back page into preferences.toolCharacter, which a
 * Pencil stroke copies when it starts, and supplies the matching pointer and help text.
 */
#include "tools/freehand/tool_sample.h"

#include "document/document.h"
#include "page/plotting.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"

namespace {
constexpr uint32_t sampleTitle = 21;
} // namespace

void SampleMouse(Document& document, Point localPoint) {
    int16_t col, row;
    DocPosToCell(document, localPoint.x, localPoint.y, col, row, 0);
    const uint8_t character = GetCharPage(document.now.back, col, row);
    preferences.toolCharacter = character ? character : ' ';
}

uint32_t SamplePlacing(Document&, Point) {
    return Placing(cursorSample, sampleTitle, sampleTitle);
}
