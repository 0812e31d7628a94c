/*
 * Drives a DragSession with made-up mouse samples and clock values, then compares the callbacks
 * the drag received with a list of expected text lines. The fixture fills the whole tool table
 * with one entry, so a press starts a SampleDrag unless a test rewrites the table. That drag logs
 * to fake::events, and Drag() picks its lines out in order. Ends, ticks and deferred actions are
 * judged by where they land in that log and by Active().
 */
#include "framework_fixture.h"

#include "window/drag_session.h"

#include <gtest/gtest.h>

#include <memory>

using Events = std::vector<std::string>;

namespace {

// What a Step after the press runs once from inside the step, as a box the step opens would
// (the press's own step runs inside DocumentPress, before the session holds the drag).
std::function<void()> duringLaterStep;

// Records every sample with its button, modifiers and clock.
class SampleDrag final : public Drag {
public:
    void Step(Document&, const DragSample& s) override {
        fake::events.push_back("step " + Describe(s));
        // The count is 0 in the press's step, so the hook is left for the next one.
        if (steps++ > 0 && duringLaterStep) {
            // The exchange empties the hook before calling it, so a step made from inside the hook
            // could not run it again. The old function lives on as a temporary until the call
            // returns.
            std::exchange(duringLaterStep, {})();
            // This line marks where the step ends, so the log shows whether a finish or cancel
            // came inside the step or after it.
            fake::events.push_back("step returns");
        }
    }
    void Finish(Document&, const DragSample& s) override {
        fake::events.push_back("finish " + Describe(s));
    }
    void Cancel() override { fake::events.push_back("cancel"); }

private:
    // A sample at 110,200 with the button and shift held at clock 1013 becomes "110,200 down shift
    // @1013".
    static std::string Describe(const DragSample& s) {
        return fake::Pt(s.point) + (s.buttonDown ? " down" : " up") + (s.shift ? " shift" : "") +
               (s.control ? " control" : "") + " @" + std::to_string(s.ticks);
    }
    int steps = 0;
};

DragPtr SampleMouse(Document&, const DragSample&) {
    return std::make_unique<SampleDrag>();
}

class DragSessionTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseFakeTools();
        // Only the mouse procedure differs from the fake select tool, and all slots get the same
        // entry, so the tests do not depend on which tool is current.
        Tool entry = fake::table[toolSelect];
        entry.mouseProc = SampleMouse;
        for (Tool& tool : tools) tool = entry;
        SetToolTable(tools);
        // The hook is a global, so one left unused by an earlier test would otherwise fire in this
        // one.
        duringLaterStep = {};
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
    void Press(int x, int y, uint32_t ticks = 1000) {
        ASSERT_TRUE(session.Press(*document, At(x, y, true, ticks)));
    }
    Events Drag() const { return fake::Only({"step", "finish", "cancel"}); }

    Tool tools[numTools]{};
};

// Tick and Modifiers carry no point, so their steps repeat the last one, 110,200, with the new
// clock. Shift set at 1013 still shows in the tick at 1020, while the finish takes its point and
// modifiers from the release's own sample. The second release and the last tick must add nothing.
TEST_F(DragSessionTest, SamplesTicksAndTheReleaseReachTheDragInOrderAndFinishOnce) {
    Press(100, 200);
    session.Step(At(110, 200, true, 1004));
    session.Tick(1010);
    session.Modifiers(true, false, 1013);
    session.Tick(1020);
    session.Release(At(120, 210, false, 1025));
    session.Release(At(120, 210, false, 1030));
    session.Tick(1040);
    EXPECT_EQ(Drag(), (Events{"step 100,200 down @1000", "step 110,200 down @1004",
                              "step 110,200 down @1010", "step 110,200 down shift @1013",
                              "step 110,200 down shift @1020", "finish 120,210 up @1025"}));
    EXPECT_FALSE(session.Active());
}

// LoseButton is given only a clock, so the finish combines the last step's point, 130,220, with
// the button up and time 1500.
TEST_F(DragSessionTest, LosingTheButtonFinishesAtTheLastPoint) {
    Press(100, 200);
    session.Step(At(130, 220, true, 1010));
    session.LoseButton(1500);
    EXPECT_EQ(Drag().back(), "finish 130,220 up @1500");
    EXPECT_FALSE(session.Active());
}

// With no drag running, WhenIdle calls its action at once, hence "before" ahead of the press. The
// other two are held through the tick and run first in, first out on the release.
TEST_F(DragSessionTest, KeysAndCommandsWaitForTheReleaseInTheirOrder) {
    Events ran;
    session.WhenIdle([&] { ran.push_back("before"); });
    Press(100, 200);
    session.WhenIdle([&] { ran.push_back("key"); });
    session.WhenIdle([&] { ran.push_back("command"); });
    session.Tick(1010);
    EXPECT_EQ(ran, (Events{"before"}));
    session.Release(At(100, 200, false, 1020));
    EXPECT_EQ(ran, (Events{"before", "key", "command"}));
}

TEST_F(DragSessionTest, ADocumentGoneOrMovedIsCancelledNotFinishedAndWhatWaitedRuns) {
    struct Case {
        const char* name;
        std::function<void(Document*&)> away;
    };
    RecordingWindowView otherView;
    // In the "replaced" case the new document is built before the assignment destroys the old one,
    // so the two have different addresses.
    const Case cases[] = {
        {"closed", [](Document*&) { theDocument.reset(); }},
        {"replaced", [](Document*&) { theDocument = std::make_unique<Document>(); }},
        {"in another window", [&](Document*& doc) { doc->view.window = &otherView; }},
    };
    for (const Case& c : cases) {
        // The previous case left the document destroyed, replaced or in another window, so each
        // round starts with a new one attached to the fixture's view.
        theDocument = std::make_unique<Document>();
        document = theDocument.get();
        document->view.window = &view;
        fake::events.clear();
        bool ran = false;
        Press(100, 200);
        session.WhenIdle([&] { ran = true; });
        c.away(document);
        // By the end of this tick the drag must be cancelled without a further step, and the
        // waiting action must have run.
        session.Tick(1010);
        EXPECT_EQ(Drag(), (Events{"step 100,200 down @1000", "cancel"})) << c.name;
        EXPECT_FALSE(session.Active()) << c.name;
        EXPECT_TRUE(ran) << c.name;
        // The button still comes up after the cancel; the count staying at 2 shows that no finish
        // follows.
        session.Release(At(100, 200, false, 1020));
        EXPECT_EQ(Drag().size(), 2u) << c.name;
    }
}

TEST_F(DragSessionTest, AnEndAskedDuringAStepWaitsForTheStep) {
    struct Case {
        const char* name;
        std::function<void(DragSession&)> end;
        Events events;
    };
    const Case cases[] = {
        {"lost button",
         [](DragSession& s) { s.LoseButton(1015); },
         {"step 100,200 down @1000", "step 110,200 down @1010", "step returns",
          "finish 110,200 up @1015"}},
        {"release",
         [](DragSession& s) { s.Release(At(120, 200, false, 1015)); },
         {"step 100,200 down @1000", "step 110,200 down @1010", "step returns",
          "finish 120,200 up @1015"}},
        {"cancel",
         [](DragSession& s) { s.Cancel(); },
         {"step 100,200 down @1000", "step 110,200 down @1010", "step returns", "cancel"}},
    };
    for (const Case& c : cases) {
        fake::events.clear();
        Press(100, 200);
        // Runs inside the step at 110,200. The end is asked for first, yet the session must still
        // count as active here, and the tick must log nothing.
        duringLaterStep = [&] {
            c.end(session);
            session.Tick(1016); // no step inside a step
            EXPECT_TRUE(session.Active());
        };
        session.Step(At(110, 200, true, 1010));
        EXPECT_EQ(Drag(), c.events) << c.name;
        EXPECT_FALSE(session.Active()) << c.name;
    }
}

// The refused press leaves no trace of 300,300, and the first drag still gets its finish from the
// release.
TEST_F(DragSessionTest, APressWhileADragRunsIsIgnored) {
    Press(100, 200);
    EXPECT_FALSE(session.Press(*document, At(300, 300, true, 1005)));
    session.Release(At(100, 200, false, 1010));
    EXPECT_EQ(Drag(), (Events{"step 100,200 down @1000", "finish 100,200 up @1010"}));
}

TEST_F(DragSessionTest, APressThatStartsNoDragLeavesTheSessionIdle) {
    fake::mouseDrags = false;
    // The array is rewritten without another SetToolTable call, so the test relies on the lookup
    // reading this same array.
    for (Tool& tool : tools) tool = fake::table[toolSelect];
    EXPECT_FALSE(session.Press(*document, At(100, 200, true, 1000)));
    EXPECT_FALSE(session.Active());
    bool ran = false;
    session.WhenIdle([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace
