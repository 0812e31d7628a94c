#pragma once

// A 74 x 24 document in a laid-out window with the real tool table, for the text tools: presses
// through the drag session, keys through DocumentChar and DocumentKeyDown, undo through
// DocumentUndo, as the canvas and the Edit menu do.

#include "document/document.h"
#include "edit/edit_commands.h"
#include "fake_fonts.h"
#include "framework_fixture.h"
#include "page_text.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "window/doc_keys.h"
#include "window/drag_session.h"

#include <string>
#include <vector>

class TextToolTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        preferences.textJustification = 0;
        preferences.selectTransparent = 0;
        preferences.allowNonASCII = 0;
        ToolSelect(*document, toolText);
        view.Clear();
    }

    // The centre of a cell, with (dx, dy) pixels more.
    Point Cell(int col, int row, int dx = 4, int dy = 8) const {
        int32_t x = 0, y = 0;
        DocCellToPos(*document, col, row, x, y);
        return Point{x + dx, y + dy};
    }
    void Press(Point point) {
        last = point;
        ticks = 1000;
        session.Press(*document, At(point.x, point.y, true, ticks));
    }
    void Move(Point point) {
        last = point;
        ticks += 10;
        session.Step(At(point.x, point.y, true, ticks));
    }
    void Release() {
        ticks += 10;
        session.Release(At(last.x, last.y, false, ticks));
    }
    void Click(int col, int row) {
        Press(Cell(col, row));
        Release();
    }
    void Type(const std::string& text) {
        for (char c : text) DocumentChar(*document, static_cast<uint8_t>(c));
    }
    std::string Buffer() const {
        const DocState& now = document->now;
        return std::string(now.handle.begin(), now.handle.begin() + now.used);
    }
    std::vector<std::string> Front() const { return PageRows(document->now.front); }
    std::vector<std::string> Back() const { return PageRows(document->now.back); }
    // The back page's row `row` from column `from`, `count` cells.
    std::string BackRow(int row, int from, int count) const {
        return Back()[static_cast<size_t>(row)].substr(static_cast<size_t>(from),
                                                       static_cast<size_t>(count));
    }

    Point last;
    uint32_t ticks = 0;
};
