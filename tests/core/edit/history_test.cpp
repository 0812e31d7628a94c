// The history beside Undo: Step Back and Step Forward through the menu commands, after changes
// made with the real tools through the drag session, keys and the Edit and Effects commands.
#include "document/doc_history.h"
#include "edit/dimensions.h"
#include "edit/edit_commands.h"
#include "edit/effects.h"
#include "fake_fonts.h"
#include "memory_settings_store.h"
#include "paste_fixture.h"
#include "prefs/history_budget.h"
#include "view/doc_scroll.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything a state holds that the user can tell apart, as text for the failure messages.
std::string Describe(const DocState& state) {
    std::ostringstream out;
    out << "tool " << state.tool << ", page " << state.back.width << "x" << state.back.height
        << "\n";
    for (const std::string& row : PageRows(state.back)) out << "  " << row << "\n";
    if (state.floating) {
        out << "floating at " << state.floatCol << "," << state.floatRow << " mode "
            << int{state.transparency} << " format " << state.format << " used " << state.used
            << ":\n";
        for (const std::string& row : PageRows(state.front)) out << "  " << row << "\n";
        out << "  source " << std::string(state.handle.begin(), state.handle.end()) << "\n";
        out << "  object " << (state.object ? "yes" : "no") << "\n";
    }
    return out.str();
}

class HistoryTest : public PasteTest {
protected:
    HistoryTest() : PasteTest('#') {}

    void SetUp() override {
        PasteTest::SetUp();
        savedBudget = historyBudget;
        historyBudget = defaultHistoryBudget;
        savedCharGrays = charGrays;
        // Invert turns '#' into blanks and blanks and empty cells into '#'.
        charGrays.fill(0);
        charGrays['#'] = 255;
        Show(PageLines(12, std::string(40, '.')));
    }
    void TearDown() override {
        historyBudget = savedBudget;
        charGrays = savedCharGrays;
        PasteTest::TearDown();
    }

    void Tool(int16_t tool) { ToolSelect(*document, tool); }
    void Menu(uint16_t command) { RunCommand(document, command); }
    void Back() { Menu(commandStepBack); }
    void Forward() { Menu(commandStepForward); }
    std::string Now() const { return Describe(document->now); }
    // The state the latest snapshot kept: the one before the change just made.
    std::string Before() const { return Describe(document->last); }
    bool Offered(uint16_t command) { return DocumentEnableMenus(document).Enabled(command); }

    // A stroke or a drag from one cell to the others.
    void Drag(std::vector<std::pair<int, int>> cells) {
        std::vector<Point> points;
        for (const auto& [col, row] : cells) points.push_back(Cell(col, row));
        Gesture(points);
    }
    void Pencil(int col, int row) {
        Tool(toolPencil);
        Drag({{col, row}});
    }

    size_t savedBudget = 0;
    std::array<uint8_t, 256> savedCharGrays{};
};

// One change of the table: what it does, and whether it begins with an undo snapshot (a lift,
// a put-down and a tool switch do not: they belong to the change before them, as for Undo).
struct Change {
    const char* name;
    std::function<void()> make;
    bool snapshot = true;
};

TEST_F(HistoryTest, StepsBackAndForwardThroughEveryKindOfChange) {
    FakeFonts fonts;
    fonts.metrics = FontMetrics{3, 4, 4, 2};
    fonts.advances.fill(4);
    fonts.glyphs['B'] = {"##.", "###", "##."};
    preferences.bigTextAuto = 1;

    const std::vector<Change> changes{
        {"pencil", [this] { Pencil(1, 1); }},
        {"pencil stroke",
         [this] {
             Tool(toolPencil);
             Drag({{2, 1}, {6, 1}, {6, 3}});
         }},
        {"rubber",
         [this] {
             Tool(toolRubber);
             Drag({{4, 0}, {4, 3}});
         }},
        {"line",
         [this] {
             Tool(toolLine);
             Drag({{0, 5}, {12, 6}});
         }},
        {"rectangle",
         [this] {
             Tool(toolRectangle);
             Drag({{14, 1}, {20, 4}});
         }},
        {"circle",
         [this] {
             Tool(toolCircle);
             Drag({{22, 0}, {30, 5}});
         }},
        {"bucket",
         [this] {
             Tool(toolBucket);
             Drag({{16, 2}});
         }},
        {"text rectangle",
         [this] {
             Tool(toolText);
             Drag({{2, 8}, {12, 10}});
         }},
        {"typed H", [this] { Key('H'); }},
        {"typed i", [this] { Key('i'); }},
        {"lift",
         [this] {
             Tool(toolSelect);
             Drag({{0, 0}, {8, 3}});
         },
         false},
        {"move",
         [this] {
             Drag({{2, 1}, {4, 8}});
         }},
        {"flip", [this] { Menu(commandFlipHorizontal); }},
        {"invert", [this] { Menu(commandInvert); }},
        {"put down", [this] { Key(13); }, false},
        {"paste table", [this] { PasteText("ab\tc\r\nd\te\r\n"); }},
        {"big text rectangle",
         [this] {
             Tool(toolBigText);
             Drag({{30, 7}, {39, 10}});
         }},
        {"typed B", [this] { Key('B'); }},
        {"pencil below the last row", [this] { Pencil(3, 12); }},
        {"dimensions",
         [this] {
             std::string columns = "44", rows = "14";
             ASSERT_TRUE(DimsDialogOK(*document, columns, rows));
         }},
    };

    // The states the steps must show: each one as the snapshot before a change kept it.
    std::vector<std::string> states;
    std::vector<std::string> names;
    for (const Change& change : changes) {
        change.make();
        if (!change.snapshot) continue;
        states.push_back(Before());
        names.push_back(change.name);
    }
    const std::string end = Now();
    ASSERT_TRUE(messages.shown.empty());

    for (size_t i = states.size(); i-- > 0;) {
        ASSERT_TRUE(Offered(commandStepBack)) << "before " << names[i];
        Back();
        EXPECT_EQ(Now(), states[i]) << "stepped back over " << names[i];
    }
    EXPECT_FALSE(Offered(commandStepBack));
    for (size_t i = 1; i <= states.size(); ++i) {
        ASSERT_TRUE(Offered(commandStepForward)) << "before " << names[i - 1];
        Forward();
        EXPECT_EQ(Now(), i < states.size() ? states[i] : end)
            << "stepped forward over " << names[i - 1];
    }
    EXPECT_FALSE(Offered(commandStepForward));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HistoryTest, UndoAfterAStepReturnsToWhereTheUserWasAndASecondUndoStepsAgain) {
    Pencil(1, 1);
    const std::string one = Now();
    Pencil(5, 1);
    const std::string two = Now();
    Pencil(9, 1);
    const std::string three = Now();

    Back();
    ASSERT_EQ(Now(), two);
    Back();
    ASSERT_EQ(Now(), one);
    Menu(commandUndo);
    EXPECT_EQ(Now(), two);
    Menu(commandUndo);
    EXPECT_EQ(Now(), one);
    // The history followed Undo: forward from here is the second stamp, then the third.
    Forward();
    EXPECT_EQ(Now(), two);
    Forward();
    EXPECT_EQ(Now(), three);
    EXPECT_TRUE(document->windowDirty);
}

TEST_F(HistoryTest, UndoKeepsSwappingTheLastTwoStatesAndTheHistoryFollows) {
    Tool(toolPencil);
    const std::string empty = Now();
    Pencil(1, 1);
    const std::string one = Now();
    Pencil(5, 1);
    const std::string two = Now();
    Menu(commandUndo);
    EXPECT_EQ(Now(), one);
    Menu(commandUndo);
    EXPECT_EQ(Now(), two);
    Menu(commandUndo);
    Back();
    EXPECT_EQ(Now(), empty);
    Forward();
    Forward();
    EXPECT_EQ(Now(), two);
}

TEST_F(HistoryTest, AnActionThatChangesNothingIsNoStep) {
    Tool(toolPencil);
    const std::string empty = Now();
    Pencil(1, 1);
    const std::string one = Now();
    Pencil(1, 1); // the same character on the same cell
    Back();
    EXPECT_EQ(Now(), empty);
    EXPECT_FALSE(Offered(commandStepBack));
    Menu(commandUndo);
    EXPECT_EQ(Now(), one);
    Menu(commandUndo);
    EXPECT_EQ(Now(), empty);
}

TEST_F(HistoryTest, ANewChangeAfterSteppingBackDropsTheStepsAhead) {
    Pencil(1, 1);
    const std::string one = Now();
    Pencil(5, 1);
    Pencil(9, 1);
    Back();
    Back();
    ASSERT_EQ(Now(), one);
    ASSERT_TRUE(Offered(commandStepForward));
    Pencil(1, 4);
    const std::string branch = Now();
    EXPECT_FALSE(Offered(commandStepForward));
    Back();
    EXPECT_EQ(Now(), one);
    Forward();
    EXPECT_EQ(Now(), branch);
    EXPECT_FALSE(Offered(commandStepForward));
}

TEST_F(HistoryTest, TheStepItemsAreGreyedWhenThereIsNothingToStepTo) {
    EXPECT_FALSE(Offered(commandStepBack));
    EXPECT_FALSE(Offered(commandStepForward));
    Pencil(1, 1);
    EXPECT_TRUE(Offered(commandStepBack));
    EXPECT_FALSE(Offered(commandStepForward));
    Back();
    EXPECT_FALSE(Offered(commandStepBack));
    EXPECT_TRUE(Offered(commandStepForward));
    // Undo is offered by its own rule, after a step as after any change.
    EXPECT_TRUE(Offered(commandUndo));
    Forward();
    EXPECT_TRUE(Offered(commandStepBack));
    EXPECT_FALSE(Offered(commandStepForward));
}

TEST_F(HistoryTest, PuttingDownASelectionSteppedBackToIsAChangeOfItsOwn) {
    Pencil(1, 1);
    Tool(toolSelect);
    Drag({{0, 0}, {3, 2}});
    Drag({{1, 1}, {10, 5}});
    const std::string moved = Now();
    Menu(commandInvert);
    Back();
    ASSERT_EQ(Now(), moved);
    ASSERT_EQ(document->now.floating, 1);
    Key(13);
    const std::string putDown = Now();
    ASSERT_NE(putDown, moved);
    EXPECT_FALSE(Offered(commandStepForward));
    Back();
    EXPECT_EQ(Now(), moved);
    Forward();
    EXPECT_EQ(Now(), putDown);
}

TEST_F(HistoryTest, TheOldestStepsGoWhenTheBudgetIsSpent) {
    Pencil(0, 0);
    document->history->Settle(*document);
    const size_t oneStep = document->history->Bytes();
    ASSERT_GT(oneStep, 0u);
    historyBudget = oneStep * 3 + oneStep / 2;
    std::vector<std::string> states{Now()};
    for (int col = 2; col < 20; col += 2) {
        Pencil(col, 0);
        states.push_back(Now());
    }
    int steps = 0;
    while (Offered(commandStepBack)) {
        Back();
        ++steps;
        EXPECT_EQ(Now(), states[states.size() - 1 - static_cast<size_t>(steps)]) << steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_LE(document->history->Bytes(), historyBudget);
}

TEST_F(HistoryTest, AOneCellChangeKeepsItsRowNotThePage) {
    ASSERT_NO_FATAL_FAILURE(SetPage(500, 2000));
    Show(PageLines(2000, std::string(500, '.')));
    Pencil(7, 3);
    Pencil(9, 5);
    document->history->Settle(*document);
    ASSERT_EQ(document->history->Steps(), 2u);
    // Each step holds its one cell, with what bookkeeping it needs: far below one row.
    EXPECT_LT(document->history->Bytes(), 2 * 500u);
}

TEST_F(HistoryTest, AStepOutOfSightBringsTheViewBackToWhereTheChangeWas) {
    ASSERT_NO_FATAL_FAILURE(SetPage(40, 200));
    Show(PageLines(200, std::string(40, '.')));
    DocScrollTo(*document, 0, 150, false);
    Pencil(3, 160);
    DocScrollTo(*document, 0, 0, false);
    Back();
    EXPECT_EQ(document->now.back.At(3, 160), 0);
    EXPECT_EQ(document->view.scrollRow, 150);
    // A change in sight leaves the view where it is.
    DocScrollTo(*document, 0, 155, false);
    Forward();
    EXPECT_EQ(document->view.scrollRow, 155);
}

TEST_F(HistoryTest, NoBudgetKeepsNoSteps) {
    historyBudget = 0;
    Pencil(1, 1);
    Pencil(3, 1);
    EXPECT_TRUE(Offered(commandStepBack)); // the change being made, until it is recorded
    Back();
    EXPECT_FALSE(Offered(commandStepBack));
    EXPECT_EQ(document->history->Bytes(), 0u);
    // Undo does not depend on the history.
    Menu(commandUndo);
    EXPECT_EQ(document->now.back.At(3, 1), 0);
}

// Any mix of changes, steps and Undo, against a plain model: the list of states with the cursor,
// and which of them `last` holds. A change drops the states ahead of the cursor; a step and Undo
// move the cursor, Undo to the state `last` holds.
TEST_F(HistoryTest, AnyMixOfChangesStepsAndUndoFollowsTheModel) {
    Tool(toolPencil);
    std::vector<std::string> states{Now()};
    size_t cursor = 0;
    long lastAt = -1;
    // Until the history has looked, a change of nothing still offers a step back.
    bool nothingBefore = false;
    std::vector<std::pair<int, int>> clicked;
    uint32_t seed = 12345;
    auto random = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int round = 0; round < 600; ++round) {
        const uint32_t what = random(11);
        std::string done;
        if (what == 10) {
            // A click with the character the cell holds: an action that changes nothing, which
            // still drops the states ahead; `last` then holds the cursor's state itself.
            if (clicked.empty()) continue;
            const auto [col, row] = clicked[random(static_cast<uint32_t>(clicked.size()))];
            preferences.toolCharacter = document->now.back.At(col, row);
            if (preferences.toolCharacter == 0) continue;
            Pencil(col, row);
            states.resize(cursor + 1);
            lastAt = static_cast<long>(cursor);
            ASSERT_EQ(Now(), states[cursor]) << "round " << round << " after a click of nothing";
            nothingBefore = true;
            continue;
        }
        if (what < 4) {
            const int col = static_cast<int>(random(40)), row = static_cast<int>(random(12));
            // A character the cell does not hold, so that every click is a change.
            const uint8_t held = document->now.back.At(col, row);
            preferences.toolCharacter = held == 'x' ? 'y' : 'x';
            Pencil(col, row);
            clicked.emplace_back(col, row);
            states.resize(cursor + 1);
            states.push_back(Now());
            lastAt = static_cast<long>(cursor);
            ++cursor;
            done = "click";
        } else if (what < 6) {
            if (!nothingBefore) {
                ASSERT_EQ(Offered(commandStepBack), cursor > 0) << round;
            }
            Back();
            if (cursor > 0) lastAt = static_cast<long>(cursor--);
            done = "back";
        } else if (what < 8) {
            ASSERT_EQ(Offered(commandStepForward), cursor + 1 < states.size()) << round;
            Forward();
            if (cursor + 1 < states.size()) lastAt = static_cast<long>(cursor++);
            done = "forward";
        } else {
            if (lastAt < 0 || static_cast<size_t>(lastAt) == cursor) continue;
            Menu(commandUndo);
            const size_t was = cursor;
            cursor = static_cast<size_t>(lastAt);
            lastAt = static_cast<long>(was);
            done = "undo";
        }
        ASSERT_EQ(Now(), states[cursor]) << "round " << round << " after " << done;
        nothingBefore = false;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The budget setting, beside the preferences record.
class HistoryBudgetTest : public ::testing::Test {
protected:
    void SetUp() override { saved = historyBudget; }
    void TearDown() override { historyBudget = saved; }
    void Store(const std::string& text) {
        store.values[historyBudgetName].assign(text.begin(), text.end());
    }
    MemorySettingsStore store;
    size_t saved = 0;
};

TEST_F(HistoryBudgetTest, MegabytesAreReadAndAnythingElseKeepsTheDefault) {
    const struct {
        const char* stored;
        Error result;
        size_t budget;
    } cases[] = {
        {"16", 0, 16 * megabyte},
        {"0", 0, 0},
        {"99999999", 0, maxHistoryMegabytes * megabyte},
        {"", EINVAL, defaultHistoryBudget},
        {"12 MB", EINVAL, defaultHistoryBudget},
        {"-5", EINVAL, defaultHistoryBudget},
        {"12345678901234567890", EINVAL, defaultHistoryBudget},
    };
    for (const auto& c : cases) {
        historyBudget = defaultHistoryBudget;
        Store(c.stored);
        EXPECT_EQ(LoadHistoryBudget(), c.result) << c.stored;
        EXPECT_EQ(historyBudget, c.budget) << c.stored;
    }
    store.values.clear();
    EXPECT_EQ(LoadHistoryBudget(), settingsNotFound);
    EXPECT_EQ(historyBudget, defaultHistoryBudget);
}

} // namespace
