#pragma once

// A document in a recording view for the Pencil, Rubber, Bucket and sample tests, with strokes
// run through the tool table the way the canvas runs them: the tool's mouseProc with the press,
// the press as the first Step, one Step per sample, Finish at the release.

#include "document/document.h"
#include "page/cell_size.h"
#include "page_text.h"
#include "prefs/preferences.h"
#include "recording_messages.h"
#include "recording_view.h"
#include "tools/drag.h"
#include "tools/tool.h"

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
        view.Clear();
    }

    // Presses with the current tool at points[0] and returns its drag (null: nothing follows),
    // having run the press as the first Step.
    DragPtr Press(Point point, Modifiers modifiers = {}) {
        ticks = 1000;
        DragSample press{point, true, modifiers.shift, modifiers.control, ticks};
        DragPtr drag = tools[document.now.tool].mouseProc(document, press);
        if (drag) drag->Step(document, press);
        held = modifiers;
        return drag;
    }
    // One sample 10 ms after the last.
    void Move(Drag& drag, Point point) {
        ticks += 10;
        drag.Step(document, DragSample{point, true, held.shift, held.control, ticks});
        lastPoint = point;
    }
    void Release(DragPtr& drag) {
        ticks += 10;
        drag->Finish(document, DragSample{lastPoint, false, held.shift, held.control, ticks});
        drag.reset();
    }
    // A whole gesture: press at the first point, a sample at each of the others, release.
    // False when the press started no drag.
    bool Gesture(const std::vector<Point>& points, Modifiers modifiers = {}) {
        lastPoint = points.front();
        DragPtr drag = Press(points.front(), modifiers);
        if (!drag) return false;
        for (size_t i = 1; i < points.size(); ++i) Move(*drag, points[i]);
        Release(drag);
        return true;
    }
    // Cells visited in order, as points at their centres.
    static std::vector<Point> Path(const std::vector<std::pair<int, int>>& cells) {
        std::vector<Point> points;
        for (auto [col, row] : cells) points.push_back(At(col, row));
        return points;
    }

    std::vector<std::string> Rows() const { return PageRows(document.now.back); }

    // Undo as the Edit menu does it: the two states exchanged whole.
    void Undo() { std::swap(document.now, document.last); }

    RecordingMessages messages;
    ModifierView view;
    Document document;
    Preferences savedPreferences;
    int16_t savedWidth = 0;
    int16_t savedHeight = 0;
    uint32_t ticks = 0;
    Modifiers held;
    Point lastPoint;
};
