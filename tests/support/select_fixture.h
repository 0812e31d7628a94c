#pragma once

// A drawing in a recording window with the Select tool current, and gestures run through the
// drag session as the canvas runs them (the press routed by DocumentPress, one Step per sample,
// the release); keys through DocumentChar and DocumentKeyDown, undo through DocumentUndo.

#include "edit/edit_commands.h"
#include "framework_fixture.h"
#include "page_text.h"
#include "window/doc_keys.h"
#include "window/drag_session.h"

#include <string>
#include <vector>

using PageLines = std::vector<std::string>;

class SelectTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        preferences = Preferences{};
        SetPage(74, 24);
    }

    // Shows `rows` as the drawing, unchanged since opened.
    void Show(const PageLines& rows) {
        ToolButtonsKill(*document);
        document->now = DocState{};
        document->view.penStyle = penStyleNull;
        document->now.back = PageFromRows(rows);
        DocumentSized(*document);
        ASSERT_EQ(DocStateCopy(document->now, document->last), 0u);
        document->windowDirty = false;
        view.Clear();
    }

    // The centre of a cell in the window as it is scrolled now; (dx, dy) moves within it.
    Point Cell(int col, int row, int dx = 0, int dy = 0) const {
        const Rect& text = document->view.textRect;
        return Point{text.left + (col - document->view.scrollCol) * 8 + 4 + dx,
                     text.top + (row - document->view.scrollRow) * 16 + 8 + dy};
    }

    DragSample Sample(Point point, bool down = true) {
        ticks += 10;
        DragSample sample;
        sample.point = point;
        sample.buttonDown = down;
        sample.control = control;
        sample.ticks = ticks;
        return sample;
    }

    // A press; the drag it started runs in `session`.
    void Press(Point point) {
        last = point;
        session.Press(*document, Sample(point));
    }
    void Move(Point point) {
        last = point;
        session.Step(Sample(point));
    }
    void Release() { session.Release(Sample(last, false)); }
    // Press at the first point, a sample at each of the others, release at the last.
    void Gesture(const std::vector<Point>& points) {
        Press(points.front());
        for (size_t i = 1; i < points.size(); ++i) Move(points[i]);
        Release();
    }
    // The rubber band from one cell to another: lifts that rectangle.
    void Lift(int fromCol, int fromRow, int toCol, int toRow) {
        Gesture({Cell(fromCol, fromRow), Cell(toCol, toRow)});
    }
    void Key(uint8_t character) { DocumentChar(*document, character); }

    PageLines Rows() const { return PageRows(document->now.back); }
    PageLines FrontRows() const { return PageRows(document->now.front); }
    // What the window shows: the floating page merged over the drawing.
    PageLines Shown() const {
        Page shown = document->now.back;
        const DocState& now = document->now;
        if (now.floating) PageMerge(shown, now.front, now.floatCol, now.floatRow, now.transparency);
        return PageRows(shown);
    }

    Point last;
    bool control = false;
    uint32_t ticks = 1000;
};
