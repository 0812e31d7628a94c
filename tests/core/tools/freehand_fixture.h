#pragma once

// The open document in a recording view for the Pencil, Rubber, Bucket and sample tests, with
// strokes run through the drag session as the canvas runs them (the press routed by
// DocumentPress, one Step per sample, the release), and undo through DocumentUndo.

#include "document/document.h"
#include "edit/edit_commands.h"
#include "page/cell_size.h"
#include "page_text.h"
#include "prefs/preferences.h"
#include "recording_messages.h"
#include "recording_view.h"
#include "tools/framework/drag.h"
#include "tools/framework/tool.h"
#include "window/doc_pointer.h"
#include "window/drag_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// A recording view whose modifier keys a test sets.
class ModifierView final : public RecordingView {
public:
    bool ShiftDown() const override { return shift; }
    bool ControlDown() const override { return control; }
    bool shift = false;
    bool control = false;
};

struct Modifiers {
    bool shift = false;
    bool control = false;
};

class FreehandTest : public ::testing::Test {
public:
    // The page area: 30 columns by 12 rows of 8 x 16 pixel cells below the bar and the rulers.
    static constexpr int areaLeft = 26;
    static constexpr int areaTop = 81;
    static constexpr int areaColumns = 30;
    static constexpr int areaRows = 12;

    // The centre of a cell, with the view unscrolled; (dx, dy) moves it within the cell.
    static Point At(int col, int row, int dx = 0, int dy = 0) {
        return Point{areaLeft + col * 8 + 4 + dx, areaTop + row * 16 + 8 + dy};
    }
    // The pixels of a cell rectangle, as DocInvalArea marks them (unscrolled).
    static Rect CellsRect(int fromCol, int fromRow, int toCol, int toRow) {
        return Rect{areaLeft + fromCol * 8, areaTop + fromRow * 16, areaLeft + toCol * 8,
                    areaTop + toRow * 16};
    }

protected:
    void SetUp() override {
        savedPreferences = preferences;
        savedWidth = fontWidth;
        savedHeight = fontHeight;
        preferences = Preferences{};
        fontWidth = 8;
        fontHeight = 16;
    }

    void TearDown() override {
        session.Cancel();
        theDocument.reset();
        preferences = savedPreferences;
        fontWidth = savedWidth;
        fontHeight = savedHeight;
    }

    // Shows a drawing (rows as PageFromRows reads them) with tool `tool` current and nothing
    // changed yet.
    void Show(const std::vector<std::string>& rows, int16_t tool) {
        document.view.window = &view;
        const int right = areaLeft + areaColumns * 8, bottom = areaTop + areaRows * 16;
        document.view.textRect = {areaLeft, areaTop, right, bottom};
        document.view.rulerRectLeft = {0, areaTop, areaLeft, bottom};
        document.view.rulerRectTop = {areaLeft, 57, right, areaTop};
        document.now.back = PageFromRows(rows);
        document.view.textColumns =
            static_cast<int16_t>(std::min<int>(areaColumns, document.now.back.width));
        document.view.textRows = areaRows;
        document.now.tool = tool;
        ASSERT_EQ(DocStateCopy(document.now, document.last), 0u);
        document.windowDirty = false;
        // The pointer has come over the page before any press, showing the tool's help.
        DocumentRefreshPointer(document, At(0, 0));
        view.Clear();
    }

    // Presses at `point` with the current tool; true when a drag follows (the press has been
    // its first Step).
    bool Press(Point point, Modifiers modifiers = {}) {
        ticks = 1000;
        lastPoint = point;
        held = modifiers;
        return session.Press(document,
                             DragSample{point, true, modifiers.shift, modifiers.control, ticks});
    }
    // One sample 10 ms after the last.
    void Move(Point point) {
        ticks += 10;
        session.Step(DragSample{point, true, held.shift, held.control, ticks});
        lastPoint = point;
    }
    void Release() {
        ticks += 10;
        session.Release(DragSample{lastPoint, false, held.shift, held.control, ticks});
    }
    // A whole gesture: press at the first point, a sample at each of the others, release.
    // False when the press started no drag.
    bool Gesture(const std::vector<Point>& points, Modifiers modifiers = {}) {
        if (!Press(points.front(), modifiers)) return false;
        for (size_t i = 1; i < points.size(); ++i) Move(points[i]);
        Release();
        return true;
    }
    // Cells visited in order, as points at their centres.
    static std::vector<Point> Path(const std::vector<std::pair<int, int>>& cells) {
        std::vector<Point> points;
        for (auto [col, row] : cells) points.push_back(At(col, row));
        return points;
    }

    std::vector<std::string> Rows() const { return PageRows(document.now.back); }

    // Undo as the Edit menu runs it.
    void Undo() { DocumentUndo(document); }

    // The open document, so the session sees it stay while a drag runs.
    static Document& OpenDocument() {
        theDocument = std::make_unique<Document>();
        return *theDocument;
    }

    RecordingMessages messages;
    ModifierView view;
    Document& document = OpenDocument();
    DragSession session;
    Preferences savedPreferences;
    int16_t savedWidth = 0;
    int16_t savedHeight = 0;
    uint32_t ticks = 0;
    Modifiers held;
    Point lastPoint;
};
