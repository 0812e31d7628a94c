/*
 * Creates, resizes and frees pages and checks which cells survive, which are zeroed and when the
 * memory block stays in place. Failures differ by call: a refused PageNew leaves an empty page,
 * while a refused PageResize leaves the old page whole. Both report the refusal once, which the
 * tests count through RecordingMessages.
 */
#include "page/page.h"
#include "page_text.h"
#include "recording_messages.h"

#include <cerrno>
#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

TEST(PageNew, MakesZeroedCellsEvenOverOldData) {
    Page page = PageFromRows({"abc", "def"});
    // Going from 6 cells to 12 would keep the six old letters if the vector were merely resized,
    // so the picture below proves a full clear.
    ASSERT_EQ(PageNew(page, 4, 3), 0u);
    EXPECT_EQ(page.width, 4);
    EXPECT_EQ(page.height, 3);
    EXPECT_EQ(PageRows(page), (Rows{"....", "....", "...."}));
}

TEST(PageNew, EmptyPagesAreValidAndBlitNothing) {
    RecordingMessages messages;
    for (auto [width, height] : {std::pair{0, 0}, {0, 5}, {5, 0}}) {
        Page empty;
        ASSERT_EQ(PageNew(empty, width, height), 0u);
        EXPECT_TRUE(empty.data.empty());
        Page other = PageFromRows({"xy", "zw"});
        // The empty page serves as source and then as destination, and neither direction may touch
        // the other page or show a message.
        PageMerge(other, empty, 0, 0, opaque);
        PageMerge(empty, other, 0, 0, directCopy);
        EXPECT_EQ(PageRows(other), (Rows{"xy", "zw"}));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(PageNew, NegativeSizeIsReportedOnceAndLeavesAnEmptyPage) {
    RecordingMessages messages;
    Page page = PageFromRows({"ab"});
    EXPECT_EQ(PageNew(page, -1, 4), static_cast<Error>(EINVAL));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(page.width, 0);
    EXPECT_EQ(page.height, 0);
    EXPECT_TRUE(page.data.empty());
}

TEST(PageResize, SameSizeKeepsTheBlock) {
    Page page = PageFromRows({"ab", "cd"});
    // The address is kept so that the test can tell an untouched block from a new one with equal
    // contents.
    const uint8_t* before = page.Cells();
    EXPECT_EQ(PageResize(page, 2, 2), 0u);
    EXPECT_EQ(page.Cells(), before);
    EXPECT_EQ(PageRows(page), (Rows{"ab", "cd"}));
}

TEST(PageResize, KeepsTheTopLeftCells) {
    struct Case {
        int16_t width, height;
        Rows expected;
    };
    const Rows start{"ab.", "c d", "efg"};
    // A new width changes where rows begin: at width 5 the second row starts at cell 5 instead of
    // 3. The cells must therefore be moved row by row, not just the vector grown.
    const Case cases[] = {
        {3, 2, {"ab.", "c d"}},                      // shorter: top rows stay
        {3, 5, {"ab.", "c d", "efg", "...", "..."}}, // taller: new rows empty
        {5, 3, {"ab...", "c d..", "efg.."}},         // wider: same columns, zeros to the right
        {2, 3, {"ab", "c ", "ef"}},                  // narrower: rightmost columns dropped
        {1, 4, {"a", "c", "e", "."}},                // both
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        Page page = PageFromRows(start);
        ASSERT_EQ(PageResize(page, c.width, c.height), 0u);
        EXPECT_EQ(page.width, c.width);
        EXPECT_EQ(page.height, c.height);
        EXPECT_EQ(page.data.size(), static_cast<size_t>(c.width) * c.height);
        EXPECT_EQ(PageRows(page), c.expected) << c.width << " x " << c.height;
    }
}

TEST(PageResize, HeightOnlyReusesTheBlockAndZeroesWhatRegrows) {
    Page page = PageFromRows({"ab", "cd", "ef"});
    const uint8_t* before = page.Cells();
    ASSERT_EQ(PageResize(page, 2, 1), 0u);
    EXPECT_EQ(page.Cells(), before);
    // Growing back to three rows must not bring "cd" and "ef" back from the reused block.
    ASSERT_EQ(PageResize(page, 2, 3), 0u);
    EXPECT_EQ(PageRows(page), (Rows{"ab", "..", ".."}));
}

TEST(PageResize, RefusesANegativeSizeAndKeepsThePage) {
    RecordingMessages messages;
    Page page = PageFromRows({"ab"});
    EXPECT_NE(PageResize(page, 2, -1), 0u);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(PageRows(page), (Rows{"ab"}));
}

TEST(PageKill, FreesTheCellsButKeepsTheSize) {
    Page page = PageFromRows({"ab", "cd"});
    PageKill(page);
    EXPECT_TRUE(page.data.empty());
    EXPECT_EQ(page.data.capacity(), 0u);
    // The size stays at 2 x 2 with no cells behind it, so after PageKill width and height say
    // nothing about whether cells may be read.
    EXPECT_EQ(page.width, 2);
    EXPECT_EQ(page.height, 2);
}
