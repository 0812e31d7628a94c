#pragma once

// The Line, Circle and Rectangle tests: the freehand document and gestures, with the shape pen
// setting reset, samples whose modifiers change during a drag, and the floating page's rows.

#include "freehand_fixture.h"

#include "page_text.h"
#include "prefs/preferences.h"
#include "tools/framework/drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PageLines = std::vector<std::string>;

class ShapeTest : public FreehandTest {
protected:
    void SetUp() override {
        FreehandTest::SetUp();
        preferences.drawParam = 1;
        preferences.compounds = 1;
        preferences.toolCharacter = '#';
        preferences.lineAuto = 1;
        preferences.circleAuto = 1;
        preferences.rectangleAuto = 1;
    }

    static PageLines Blank(int width, int height) {
        return PageLines(height, std::string(width, '.'));
    }

    // One sample 10 ms after the last with modifiers of its own.
    void MoveWith(Point point, Modifiers modifiers) {
        ticks += 10;
        session.Step(DragSample{point, true, modifiers.shift, modifiers.control, ticks});
        lastPoint = point;
    }

    // A press at cell `from`, one sample at cell `to`, the release: the usual one-shape gesture.
    bool Drag2(std::pair<int, int> from, std::pair<int, int> to, Modifiers modifiers = {}) {
        return Gesture({At(from.first, from.second), At(to.first, to.second)}, modifiers);
    }

    PageLines FrontRows() const { return PageRows(document.now.front); }
};
