/*
 * Checks the Bucket's fill through clicks on a shown drawing, through direct calls to FillOnPage,
 * and against a simple search written here. A click test shows rows of text as the page, presses
 * on a cell and reads the page back as rows, so before and after compare as pictures. A blank seed
 * spreads over empty cells and spaces alike, a character seed over that character alone, and both
 * go through side neighbours, not diagonals. Other tests cover undo, repainting, picking up a
 * character with Control, the pointer's shape and the keys.
 */
#include "freehand_fixture.h"

#include "tools/bucket/tool_bucket.h"
#include "tools/framework/tool_button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

class BucketTest : public FreehandTest {
protected:
    void SetUp() override {
        FreehandTest::SetUp();
        // Set after the base SetUp, which resets the preferences to their defaults and would wipe
        // out the '#'.
        preferences.toolCharacter = '#';
    }
    // A click with the Bucket at cell (col, row); the Bucket starts no drag.
    void Click(int col, int row, Modifiers modifiers = {}) {
        // Gesture returns false when the press starts no drag, and then sends no release, so the
        // whole fill has to happen within the press.
        EXPECT_FALSE(Gesture({At(col, row)}, modifiers));
    }
};

// One fill: the page before, the seed cell and the page after, in the form PageFromRows reads,
// where '.' is an empty cell and a space is a space character. The name becomes part of the test's
// name, so it must be unique and hold just letters, digits or underscores.
struct FillCase {
    const char* name;
    std::vector<std::string> before;
    int col;
    int row;
    std::vector<std::string> after;
};

class BucketFillTest : public BucketTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BucketFillTest, FillsTheSeedsClassAsFarAsItConnects) {
    const FillCase& c = GetParam();
    // Show puts the rows in the back page and makes the Bucket current, so it has to come before
    // the click.
    Show(c.before, toolBucket);
    Click(c.col, c.row);
    EXPECT_EQ(Rows(), c.after) << PagePicture(document.now.back);
}

// In DiagonalGapDoesNotLeak the seed (0, 0) reaches (1, 0) and (0, 1). Their other side neighbours
// on the page are the stars at (2, 0), (1, 1) and (0, 2), so the fill ends after three cells,
// although (2, 1) touches (1, 0) at a corner. In OtherCharactersStopACharacterSeed the fill gets
// round the x at (2, 0) by way of row 1, but the full row of x below keeps it from the last row.
INSTANTIATE_TEST_SUITE_P(
    Areas, BucketFillTest,
    ::testing::Values(
        FillCase{"InsideAClosedOutline",
                 {"........", ".*****..", ".*...*..", ".*...*..", ".*****..", "........"},
                 3,
                 2,
                 {"........", ".*****..", ".*###*..", ".*###*..", ".*****..", "........"}},
        FillCase{"OutsideAClosedOutline",
                 {"........", ".*****..", ".*...*..", ".*****..", "........"},
                 7,
                 0,
                 {"########", "#*****##", "#*...*##", "#*****##", "########"}},
        FillCase{"ThroughAOneCellGap",
                 {"......", ".****.", ".*..*.", ".*..*.", ".**.*.", "......"},
                 2,
                 2,
                 {"######", "#****#", "#*##*#", "#*##*#", "#**#*#", "######"}},
        FillCase{"DiagonalOutlineHolds",
                 {"...\\....", "..\\.\\...", ".\\...\\..", "..\\./...", "...\\....", "........"},
                 3,
                 2,
                 {"...\\....", "..\\#\\...", ".\\###\\..", "..\\#/...", "...\\....", "........"}},
        FillCase{"DiagonalGapDoesNotLeak",
                 {"..*.", ".*..", "*...", "...."},
                 0,
                 0,
                 {"##*.", "#*..", "*...", "...."}},
        FillCase{
            "WholeEmptyPage", {"......", "......", "......"}, 4, 1, {"######", "######", "######"}},
        FillCase{"SpacesAndEmptyCellsAreOneClass",
                 {"  ..x", ". . x", "xxxxx"},
                 1,
                 0,
                 {"####x", "####x", "xxxxx"}},
        FillCase{"SpaceSeedFillsEmptyCellsToo", {"x..", "x  ", "x.x"}, 2, 1, {"x##", "x##", "x#x"}},
        FillCase{"CharacterSeedRepaintsItsConnectedRun",
                 {"oo.o", ".oo.", "o.oo", "..o."},
                 1,
                 0,
                 {"##.o", ".##.", "o.##", "..#."}},
        FillCase{"BlankCellsStopACharacterSeed", {"oo oo", "oo.oo"}, 0, 1, {"## oo", "##.oo"}},
        FillCase{"OtherCharactersStopACharacterSeed",
                 {"ooxoo", "ooooo", "xxxxx", "ooooo"},
                 4,
                 0,
                 {"##x##", "#####", "xxxxx", "ooooo"}},
        FillCase{"FromTheLastCellOfAPageWiderThanAByte",
                 {"...........", "...........", "*********..", "..........."},
                 10,
                 3,
                 {"###########", "###########", "*********##", "###########"}},
        FillCase{"OneColumnPage", {".", ".", "x", "."}, 0, 0, {"#", "#", "x", "."}},
        FillCase{"SingleCell", {"."}, 0, 0, {"#"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BucketTest, FillingWithWhatIsThereChangesNothingButIsStillAnAction) {
    Show({"ooo", "o.o", "ooo"}, toolBucket);
    // The fill character equals the seed's, so painted cells still match the seed's class and the
    // fill must not go round in circles.
    preferences.toolCharacter = 'o';
    Click(0, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ooo", "o.o", "ooo"}));
    // Equal pages don't cancel the action: the document still counts as changed.
    EXPECT_TRUE(document.windowDirty);
}

TEST_F(BucketTest, UndoRestoresThePageBeforeTheFill) {
    const std::vector<std::string> before{"..x..", ".x.x.", "..x.."};
    Show(before, toolBucket);
    Click(0, 0);
    const std::vector<std::string> after{"##x..", "#x.x.", "##x.."};
    EXPECT_EQ(Rows(), after);
    Undo();
    EXPECT_EQ(Rows(), before);
    // A second Undo takes back the first, so the filled page returns.
    Undo();
    EXPECT_EQ(Rows(), after);
}

TEST_F(BucketTest, FillWritesTheDrawingAndRepaintsThePageArea) {
    Show({"....", "...."}, toolBucket);
    // Show ends by clearing the recorded view, so what is invalidated afterwards comes from this
    // click. The expected rectangle is 26, 81 to 58, 113 in pixels: 4 columns of 8 and 2 rows of
    // 16 from the area's corner.
    Click(1, 1);
    EXPECT_EQ(document.now.floating, 0);
    // The whole page, clipped to the page area.
    EXPECT_EQ(view.invalidated, (std::vector<Rect>{CellsRect(0, 0, 4, 2)}));
}

TEST_F(BucketTest, ClickBesideThePageFillsNothingAndTakesNoSnapshot) {
    Show({"....", "...."}, toolBucket);
    Click(6, 1); // right of the page, inside the page area
    Click(2, 5); // below it
    EXPECT_EQ(Rows(), (std::vector<std::string>{"....", "...."}));
    // Show cleared this flag, so a click that counted as an action would have set it.
    EXPECT_FALSE(document.windowDirty);
}

TEST_F(BucketTest, AFloatingPageIsNeitherLookedAtNorChanged) {
    Show({"....", "...."}, toolBucket);
    // The floating page is set up by hand over row 1. If the fill looked at it, its x cells would
    // stop the seed at (0, 0) and row 1 would stay empty; instead the drawing is filled
    // underneath.
    document.now.floating = 1;
    document.now.front = PageFromRows({"xxxx"});
    document.now.floatRow = 1;
    document.now.transparency = opaque;
    Click(0, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"####", "####"}));
    EXPECT_EQ(PageRows(document.now.front), (std::vector<std::string>{"xxxx"}));
    EXPECT_EQ(document.now.floating, 1);
}

TEST_F(BucketTest, ControlClickPicksUpTheCharacterInstead) {
    Show({"ab.", "..."}, toolBucket);
    // Lays out the option buttons, since the pick repaints the character button. The clear after
    // it leaves just the click's own invalidation to compare.
    BucketButtons(document, true);
    view.Clear();
    Click(1, 0, {false, true});
    EXPECT_EQ(preferences.toolCharacter, 'b');
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ab.", "..."}));
    EXPECT_FALSE(document.windowDirty);
    const ToolButton& character = *document.bar.optionButtons[0];
    EXPECT_EQ(view.invalidated,
              (std::vector<Rect>{Rect{character.left - 1, 2, character.right + 1, 36}}));
    Click(2, 1, {false, true});
    // An empty cell is picked up as a space, not as the zero it holds.
    EXPECT_EQ(preferences.toolCharacter, ' ');
}

TEST_F(BucketTest, PlacingIsTheBucketsOrWithControlTheSamples) {
    Show({"."}, toolBucket);
    EXPECT_EQ(BucketPlacing(document, At(0, 0)), Placing(cursorBucket, 13, 211));
    // The pointer's shape follows the keys as the view reports them, not those passed with a
    // press. Shift alone changes nothing, and it stays down when Control is added below, so
    // Control decides.
    view.shift = true;
    EXPECT_EQ(BucketPlacing(document, At(0, 0)), Placing(cursorBucket, 13, 211));
    view.control = true;
    EXPECT_EQ(BucketPlacing(document, At(0, 0)), Placing(cursorSample, 21, 21));
}

TEST_F(BucketTest, KeysSetTheCharacterAndBackspaceIsAnOrdinaryKey) {
    Show({"."}, toolBucket);
    BucketKey(document, 'x');
    EXPECT_EQ(preferences.toolCharacter, 'x');
    // Code 8 is refused with a message while non-ASCII characters are off and leaves 'x' in place.
    // Once they are allowed it becomes the draw character, and the message count stays at one.
    BucketKey(document, 8);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(preferences.toolCharacter, 'x');
    preferences.allowNonASCII = 1;
    BucketKey(document, 8);
    EXPECT_EQ(preferences.toolCharacter, 8);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(BucketTest, SeedOffThePageFillsNothing) {
    Page page = PageFromRows({"...", "..."});
    // Column 3 is one past the last of a three-column page. The result is 0, as for a completed
    // fill, so a caller can't tell from it that nothing was painted.
    EXPECT_EQ(FillOnPage(page, 3, 0, '#'), 0u);
    EXPECT_EQ(FillOnPage(page, 0, -1, '#'), 0u);
    EXPECT_EQ(PageRows(page), (std::vector<std::string>{"...", "..."}));
    EXPECT_TRUE(messages.shown.empty());
}

// The fill against a plain four-way search of the page by the same class rule, on pages of
// widths around the raster's byte and word boundaries, with characters outside the seed's
// class and inside it (a space over blank cells, a letter over its own area).
std::vector<uint8_t> ReferenceFill(const Page& page, int col, int row, uint8_t character) {
    auto blank = [](uint8_t c) { return c == 0 || c == ' '; };
    // The seed must lie on the page, as neither this read nor the first mark below checks it.
    const uint8_t seed = page.At(col, row);
    auto same = [&](uint8_t c) { return blank(seed) ? blank(c) : c == seed; };
    // Painting goes into a copy while the class is tested on the untouched page, so a fill
    // character of the seed's own class can't mislead the search.
    std::vector<uint8_t> cells = page.data;
    std::vector<bool> seen(cells.size());
    std::vector<std::pair<int, int>> stack{{col, row}};
    // A cell is marked when it is pushed, not when it is popped, so it enters the stack once at
    // most and the loop ends.
    seen[static_cast<size_t>(row) * page.width + col] = true;
    while (!stack.empty()) {
        auto [c, r] = stack.back();
        stack.pop_back();
        cells[static_cast<size_t>(r) * page.width + c] = character;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& step : steps) {
            const int nc = c + step[0], nr = r + step[1];
            // Tested before the index is formed: in a row-by-row array, column `width` of one row
            // would be the first cell of the next.
            if (nc < 0 || nr < 0 || nc >= page.width || nr >= page.height) continue;
            const size_t at = static_cast<size_t>(nr) * page.width + nc;
            if (seen[at] || !same(page.data[at])) continue;
            seen[at] = true;
            stack.push_back({nc, nr});
        }
    }
    return cells;
}

TEST_F(BucketTest, MatchesAFourWaySearchOnScatteredPages) {
    // A fixed seed gives the same pages on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Repeated entries are weights: of six draws, two on average give an empty cell, two an 'o',
    // one a space and one an 'x'.
    const uint8_t palette[] = {0, 0, ' ', 'o', 'o', 'x'};
    for (int width : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 65}) {
        for (int density = 1; density <= 4; ++density) {
            Page page;
            ASSERT_EQ(PageNew(page, static_cast<int16_t>(width), 23), 0u);
            // A cell takes a palette draw in about `density` of 6 cases and is empty otherwise.
            // With density 4 that leaves about 4/6 * 4/6, or 4 in 9 cells, not empty.
            for (auto& cell : page.data)
                cell = random() % 6 < static_cast<unsigned>(density) ? palette[random() % 6] : 0;
            const int col = static_cast<int>(random() % width),
                      row = static_cast<int>(random() % 23);
            for (uint8_t character : {'#', ' ', 'o', '\0'}) {
                // Each character starts from the same unfilled page, so one fill doesn't build on
                // another.
                Page filled = page;
                const std::vector<uint8_t> expected = ReferenceFill(page, col, row, character);
                ASSERT_EQ(FillOnPage(filled, static_cast<int16_t>(col), static_cast<int16_t>(row),
                                     character),
                          0u);
                EXPECT_EQ(filled.data, expected)
                    << "width " << width << ", density " << density << ", seed (" << col << ", "
                    << row << "), character " << int{character} << "\n"
                    << PagePicture(filled);
            }
        }
    }
}

} // namespace
