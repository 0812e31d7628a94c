#pragma once

// A document with the option buttons of a test's choosing, pressed and dragged through the
// drag session, as the canvas does it.

#include "document/document.h"
#include "prefs/preferences.h"
#include "recording_messages.h"
#include "recording_view_fw.h"
#include "tools/framework/drag.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "window/drag_session.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// Every tool of the table rebuilds "its floating page" by counting, so a test sees each
// ToolRecalculate.
inline int recalcCalls = 0;
inline void CountingRecalc(Document&, int16_t, int16_t) {
    ++recalcCalls;
}

class OptionButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPreferences = preferences;
        for (int i = 0; i < numTools; ++i) {
            table[i] = tools[i];
            table[i].recalcProc = CountingRecalc;
        }
        SetToolTable(table.data());
        recalcCalls = 0;
        theDocument = std::make_unique<Document>();
        theDocument->view.window = &view;
        theDocument->bar.buttonStart = static_cast<int16_t>(view.clientWidth - sendEmailFromRight);
    }

    void TearDown() override {
        session.Cancel();
        theDocument.reset();
        SetToolTable(nullptr);
        preferences = savedPreferences;
    }

    Document& document() { return *theDocument; }

    // Appends an option button as a tool's buttonsProc does and returns it.
    ToolButton& AddButton(int16_t buttonClass, void* pointer = nullptr) {
        EXPECT_EQ(ToolButtonInit(document(), buttonClass, pointer), 0u);
        return *document().bar.optionButtons.back();
    }
    ToolButton& AddJustification(const JustParams& params) {
        return AddButton(buttonJustification, const_cast<JustParams*>(&params));
    }

    // A press at `point` (its first Step included), with the clock at `ticks`.
    void Press(Point point, uint32_t ticks = 1000) {
        pressPoint = point;
        lastPoint = point;
        pressTicks = ticks;
        lastTicks = ticks;
        session.Press(document(), DragSample{point, true, false, false, ticks});
    }
    // A press `dx` right of the button's left edge, at height `y` of the bar.
    void PressOn(const ToolButton& button, int dx = 10, int y = 10) {
        Press(Point{button.left + dx, y});
    }
    // One sample with the pointer (dx, dy) from the press, 10 ms after the last one.
    void MoveBy(int dx, int dy) {
        ASSERT_TRUE(session.Active());
        lastPoint = Point{pressPoint.x + dx, pressPoint.y + dy};
        lastTicks += 10;
        session.Step(DragSample{lastPoint, true, false, false, lastTicks});
    }
    // The clock runs on with the pointer still: a tick every 10 ms up to `elapsed` ms after
    // the press.
    void HoldUntil(uint32_t elapsed) {
        while (session.Active() && lastTicks + 10 <= pressTicks + elapsed) {
            lastTicks += 10;
            session.Tick(lastTicks);
        }
    }
    void Release() { session.Release(DragSample{lastPoint, false, false, false, lastTicks + 10}); }
    // A whole gesture: a press at (dx, y) of the button, the moves, the release.
    void Gesture(const ToolButton& button, const std::vector<Point>& moves, int dx = 10,
                 int y = 10) {
        PressOn(button, dx, y);
        for (const Point& move : moves) MoveBy(move.x, move.y);
        Release();
    }
    void Click(const ToolButton& button) { Gesture(button, {}); }

    bool Invalidated(const ToolButton& button) const {
        const Rect strip{button.left - 1, 2, button.right + 1, 36};
        for (const Rect& area : view.invalidated)
            if (area == strip) return true;
        return false;
    }

    RecordingWindowView view;
    RecordingMessages messages;
    std::array<Tool, numTools> table{};
    DragSession session;
    Preferences savedPreferences;
    uint32_t pressTicks = 0;
    uint32_t lastTicks = 0;
    Point pressPoint;
    Point lastPoint;
};
