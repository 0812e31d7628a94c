#pragma once

#include "base/geometry.h"
#include "ports/icon_id.h"
#include "tools/framework/drag.h"
#include "view/doc_layout.h" // ToolInvalRect and the bar's geometry
#include "view/temp_show.h"

#include <cstdint>

struct Document;

// Placing value: cursor kind in bits 24-31, help title in 12-23, help detail in 0-11.
constexpr uint32_t Placing(uint32_t cursorKind, uint32_t title, uint32_t detail) {
    return (cursorKind << 24) | ((title & 0xFFF) << 12) | (detail & 0xFFF);
}
constexpr uint32_t PlacingCursor(uint32_t placing) {
    return placing >> 24;
}
constexpr uint32_t PlacingTitle(uint32_t placing) {
    return (placing >> 12) & 0xFFF;
}
constexpr uint32_t PlacingDetail(uint32_t placing) {
    return placing & 0xFFF;
}

// Cursor kinds of a placing value.
enum CursorKind : uint32_t {
    cursorArrow = 0,
    cursorIBeam = 1,
    cursorWait = 2,
    cursorPlus = 3,
    cursorSizeAll = 4,
    cursorSizeWE = 5,
    cursorSizeNS = 6,
    cursorPencil = 7,
    cursorHand = 8,
    cursorCross = 9,
    cursorBucket = 10,
    cursorRubber = 11,
    cursorSample = 12,
    cursorSizeNWSE = 13,
    cursorSizeNESW = 14,
    cursorWidth = 15,
    cursorJustification = 16,
};

// One entry of the tool table. A null procedure means the event is not passed to the tool.
struct Tool {
    int16_t left;
    IconId iconID;
    int16_t titleIndex;
    int16_t detailIndex;
    // Hides the temporary feedback, shows it, or redraws it clipped to drawRect (TempShow).
    void (*tempProc)(Document& document, TempShow showMode, const Rect* drawRect);
    void (*idleProc)(Document& document);
    void (*keyProc)(Document& document, int8_t keyChar);
    // A primary-button press over the page area: does what precedes the tool's loop and
    // returns the drag whose Step is the loop's body, or null when the press did all there
    // was to do. The caller (DocumentPress) runs the first Step with the press sample itself,
    // at once, as the loop's first pass; a mouseProc must not run it too.
    DragPtr (*mouseProc)(Document& document, const DragSample& press);
    void (*activeProc)(Document& document, bool activated);
    void (*buttonsProc)(Document& document, bool activated);
    void (*recalcProc)(Document& document, int16_t width, int16_t height);
    uint32_t (*placingProc)(Document& document, Point localPoint);
};

constexpr int numTools = 9;
enum ToolIndex : int16_t {
    toolSelect = 0,
    toolText = 1,
    toolBigText = 2,
    toolPencil = 3,
    toolRubber = 4,
    toolBucket = 5,
    toolLine = 6,
    toolCircle = 7,
    toolRectangle = 8,
};

// The table, indexed by DocState::tool.
extern const Tool tools[numTools];

// The table the framework dispatches through: `tools`, unless a test has put in its own.
// Everything that calls a tool's procedure goes through this, never through `tools` directly.
const Tool& ToolEntry(int index);
const Tool& CurrentTool(const Document& document);
// For tests: dispatch through `table` (numTools entries) instead; null restores `tools`.
void SetToolTable(const Tool* table);

// Makes tool `newTool` (0 to 8) current, in nine steps. Picking the tool that is already
// current repeats every step, which puts down any floating selection and remakes the option
// buttons.
void ToolSelect(Document& document, int16_t newTool);
// Rebuilds the floating page of `theDocument` from its source at its present size, when the
// current tool has a recalcProc. Called after an option changed.
void ToolRecalculate();
// The keys every tool shares: 28 to 31 scroll one column or row; any other code does nothing.
void StandardKey(Document& document, int8_t keyChar);
// Hit test of the tool buttons; on a hit stores the first index and returns true.
bool ToolPlace(Point localPoint, int16_t& tool);
// Shows a help title and detail (string numbers, 0 for none); repaints the help area at once
// when the pair changed.
void ToolShowPlacing(Document& document, int theTitleIndex, int theDetailIndex);
// Applies a placing value: the pointer shape, then the help text (ToolShowPlacing). When the
// shape cannot be had it is reported and neither changes.
void ShowPlacing(Document& document, uint32_t placing);

// Null-tested calls of the current tool's procedures, for call sites outside the framework
// (the painter: TempShow::redraw with the area it paints; undo: TempShow::hide, then
// TempShow::show, and ToolButtons).
void ToolTemp(Document& document, TempShow showMode, const Rect* drawRect);
void ToolIdle(Document& document);
void ToolButtons(Document& document, bool activated);
void ToolActive(Document& document, bool activated);
