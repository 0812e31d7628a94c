#pragma once

// A document in a recording window, and a tool table of recording fakes, for the tests of the
// tool framework and the window's geometry, scrolling and routing.

#include "commands/commands.h"
#include "document/document.h"
#include "page/cell_size.h"
#include "ports/command_port.h"
#include "prefs/preferences.h"
#include "recording_messages.h"
#include "recording_view_fw.h"
#include "tools/framework/drag.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "view/doc_layout.h"
#include "window/drag_session.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fake {
// What the fake tools were asked, in order; shared with the view's log.
inline std::vector<std::string> events;
// What the fake placing procedures answer.
inline uint32_t placing = Placing(cursorCross, 9, 10);
// Whether the fake mouse procedures start a drag.
inline bool mouseDrags = true;

inline std::string Pt(Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

class RecordingDrag final : public Drag {
public:
    void Step(Document&, const DragSample& sample) override {
        events.push_back("step " + Pt(sample.point));
    }
    void Finish(Document&, const DragSample& sample) override {
        events.push_back("finish " + Pt(sample.point));
    }
    void Cancel() override { events.push_back("cancel"); }
};

template <int I> void Temp(Document&, TempShow showMode, const Rect*) {
    events.push_back("temp " + std::to_string(I) + " " +
                     std::to_string(static_cast<int>(showMode)));
}
template <int I> void Key(Document&, int8_t keyChar) {
    events.push_back("key " + std::to_string(I) + " " + std::to_string(keyChar));
}
template <int I> DragPtr Mouse(Document&, const DragSample& press) {
    events.push_back("mouse " + std::to_string(I) + " " + Pt(press.point));
    if (!mouseDrags) return nullptr;
    return std::make_unique<RecordingDrag>();
}
template <int I> void Active(Document&, bool activated) {
    events.push_back("active " + std::to_string(I) + " " + std::to_string(activated));
}
template <int I> void Recalc(Document&, int16_t width, int16_t height) {
    events.push_back("recalc " + std::to_string(I) + " " + std::to_string(width) + "," +
                     std::to_string(height));
}
template <int I> uint32_t Place(Document&, Point) {
    return placing;
}

// The option buttons each tool makes (Select's depend on what floats and are left out).
inline void MakeButtons(Document& document, int tool) {
    switch (tool) {
    case toolText:
        ToolButtonInit(document, buttonTransparent, nullptr);
        ToolButtonInit(document, buttonJustification, const_cast<JustParams*>(&textJustParams));
        break;
    case toolBigText:
        ToolButtonInit(document, buttonCharacter, &preferences.bigTextAuto);
        ToolButtonInit(document, buttonTransparent, nullptr);
        ToolButtonInit(document, buttonJustification, const_cast<JustParams*>(&bigTextJustParams));
        ToolButtonInit(document, buttonBigTextFont, nullptr);
        break;
    case toolPencil:
        ToolButtonInit(document, buttonCharacter, &preferences.pencilAuto);
        ToolButtonInit(document, buttonShapeSize, &preferences.pencilParam);
        break;
    case toolLine:
        ToolButtonInit(document, buttonCharacter, &preferences.lineAuto);
        ToolButtonInit(document, buttonShapeSize, &preferences.drawParam);
        ToolButtonInit(document, buttonCompounds, &preferences.drawParam);
        break;
    default:
        break;
    }
}

template <int I> void Buttons(Document& document, bool activated) {
    events.push_back("buttons " + std::to_string(I) + " " + std::to_string(activated));
    if (activated)
        MakeButtons(document, I);
    else
        ToolButtonsKill(document);
}

template <int I> constexpr Tool Entry() {
    return Tool{tools[I].left,
                tools[I].iconID,
                tools[I].titleIndex,
                tools[I].detailIndex,
                Temp<I>,
                nullptr,
                Key<I>,
                Mouse<I>,
                Active<I>,
                Buttons<I>,
                Recalc<I>,
                Place<I>};
}

// Every procedure of every tool recorded; the positions, icons and texts of the real table.
inline Tool table[numTools] = {Entry<0>(), Entry<1>(), Entry<2>(), Entry<3>(), Entry<4>(),
                               Entry<5>(), Entry<6>(), Entry<7>(), Entry<8>()};

// The real table's positions, icons and texts with no procedure at all: tools that take no
// events.
template <int I> constexpr Tool BareEntry() {
    return Tool{tools[I].left,
                tools[I].iconID,
                tools[I].titleIndex,
                tools[I].detailIndex,
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                nullptr,
                nullptr};
}
inline Tool bareTable[numTools] = {BareEntry<0>(), BareEntry<1>(), BareEntry<2>(),
                                   BareEntry<3>(), BareEntry<4>(), BareEntry<5>(),
                                   BareEntry<6>(), BareEntry<7>(), BareEntry<8>()};

// Only the events that start with one of `prefixes`.
inline std::vector<std::string> Only(const std::vector<std::string>& prefixes) {
    std::vector<std::string> kept;
    for (const auto& event : events)
        for (const auto& prefix : prefixes)
            if (event.rfind(prefix, 0) == 0) {
                kept.push_back(event);
                break;
            }
    return kept;
}
} // namespace fake

// A 74 x 24 page in a 640 x 480 canvas with 8 x 16 cells, laid out, with tool 0 current and
// the real tool table (fake tools on request). It is also `theDocument`.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPreferences = preferences;
        savedWidth = fontWidth;
        savedHeight = fontHeight;
        fontWidth = 8;
        fontHeight = 16;
        fake::events.clear();
        fake::placing = Placing(cursorCross, 9, 10);
        fake::mouseDrags = true;
        SetCommandPort(nullptr);
        theDocument = std::make_unique<Document>();
        document = theDocument.get();
        document->view.window = &view;
        ASSERT_EQ(PageNew(document->now.back, 74, 24), 0u);
        view.clientWidth = 640;
        view.clientHeight = 480;
        DocumentSized(*document);
        view.Clear();
        view.scrolled.clear();
    }

    void TearDown() override {
        session.Cancel();
        SetToolTable(nullptr);
        theDocument.reset();
        SetCommandPort(nullptr);
        preferences = savedPreferences;
        fontWidth = savedWidth;
        fontHeight = savedHeight;
    }

    void UseFakeTools() {
        SetToolTable(fake::table);
        view.log = &fake::events;
    }

    // Tools without procedures, for what the framework does when a tool takes no event.
    void UseBareTools() { SetToolTable(fake::bareTable); }

    // Resizes the canvas and lays it out again.
    void Resize(int width, int height) {
        view.clientWidth = width;
        view.clientHeight = height;
        DocumentSized(*document);
    }

    // A page of `width` x `height` laid out again.
    void SetPage(int16_t width, int16_t height) {
        ASSERT_EQ(PageNew(document->now.back, width, height), 0u);
        DocumentSized(*document);
    }

    // Makes a front page float at (col, row).
    void Float(int16_t width, int16_t height, int16_t col = 0, int16_t row = 0) {
        ASSERT_EQ(PageNew(document->now.front, width, height), 0u);
        document->now.floating = 1;
        document->now.floatCol = col;
        document->now.floatRow = row;
    }

    static DragSample At(int x, int y, bool down = true, uint32_t ticks = 0) {
        DragSample sample;
        sample.point = Point{x, y};
        sample.buttonDown = down;
        sample.ticks = ticks;
        return sample;
    }

    RecordingMessages messages;
    RecordingWindowView view;
    Document* document = nullptr;
    // Presses, samples and releases go through this, as the canvas sends them.
    DragSession session;

private:
    Preferences savedPreferences;
    int16_t savedWidth = 0;
    int16_t savedHeight = 0;
};
