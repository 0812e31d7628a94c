/*
 * Checks how pages grow and how the floating front page is dropped into the back page. A test sets
 * the floating state by hand, makes one call and then looks at the cells, the floating state, the
 * repaint requests and the messages. The two flags of DocFrontPageDrop work independently: the
 * first ends the floating and releases what belongs to it, the second merges the cells into the
 * back page.
 */
#include "doc_fixture.h"
#include "recording_messages.h"

#include "base/strings.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using Rows = std::vector<std::string>;

class DocPagesTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpDocument(document, view, PageFromRows({"abcd", "efgh"})); }

    // Writes the floating state straight into the document. Format, handle and object are left
    // alone, so tests that need them set them afterwards.
    void Float(const Rows& rows, int16_t col, int16_t row, uint8_t transparency) {
        document.now.floating = 1;
        document.now.front = PageFromRows(rows);
        document.now.floatCol = col;
        document.now.floatRow = row;
        document.now.transparency = transparency;
    }

    RecordingMessages messages;
    RecordingView view;
    Document document;
};

TEST_F(DocPagesTest, ExtendGrowsOnlyAndKeepsTheWidth) {
    document.view.textRows = 10;
    ASSERT_EQ(DocPageExtend(document, false, 2), 0u);
    EXPECT_EQ(document.now.back.height, 2);
    ASSERT_EQ(DocPageExtend(document, false, 1), 0u);
    EXPECT_EQ(document.now.back.height, 2);
    // A call that doesn't grow the page leaves the visible rows alone, even though 10 is more than
    // the page's 2 rows.
    EXPECT_EQ(document.view.textRows, 10);

    ASSERT_EQ(DocPageExtend(document, false, 5), 0u);
    EXPECT_EQ(PageRows(document.now.back), (Rows{"abcd", "efgh", "....", "....", "...."}));
    // The visible rows follow the page area, lowered to the page's height.
    EXPECT_EQ(document.view.textRows, 5);
    ASSERT_EQ(DocPageExtend(document, false, 40), 0u);
    // The page area is 160 pixels high, which is 10 rows of 16, so a page of 40 rows no longer
    // lowers the count.
    EXPECT_EQ(document.view.textRows, 10);
}

TEST_F(DocPagesTest, ExtendTheFrontPage) {
    Float({"xy"}, 0, 0, opaque);
    ASSERT_EQ(DocPageExtend(document, true, 3), 0u);
    EXPECT_EQ(PageRows(document.now.front), (Rows{"xy", "..", ".."}));
    EXPECT_EQ(document.now.back.height, 2);
}

TEST_F(DocPagesTest, ExtendPastSixteenBitRowsIsRefused) {
    // 32768 is one more than a signed 16-bit row count can hold. The refusal shows one message and
    // leaves the page as it was.
    EXPECT_EQ(DocPageExtend(document, false, 32768), Error{EOVERFLOW});
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(PageRows(document.now.back), (Rows{"abcd", "efgh"}));
}

struct DropCase {
    const char* what;
    Rows front;
    int16_t col, row;
    uint8_t transparency;
    Rows back;
};

TEST_F(DocPagesTest, DropMergesUnderTheTransparency) {
    // Opaque writes the whole front page: "x." at column 1 turns "abcd" into "ax d".
    // nullTransparent skips empty cells but still writes spaces, and spaceTransparent skips both.
    // At position -1, -1 only the "4" lands on the page. The page grows to hold the front page's
    // last row even under ignoreFront: two rows from row 1 make it 3 rows high.
    const DropCase cases[] = {
        {"opaque: empty cells arrive as spaces", {"x.", ".y"}, 1, 0, opaque, {"ax d", "e yh"}},
        {"see-through empty cells", {"x.", " y"}, 1, 0, nullTransparent, {"axcd", "e yh"}},
        {"see-through spaces", {"x.", " y"}, 1, 0, spaceTransparent, {"axcd", "efyh"}},
        {"columns past the edge are lost", {"12345"}, 2, 1, directCopy, {"abcd", "ef12"}},
        {"negative position", {"12", "34"}, -1, -1, directCopy, {"4bcd", "efgh"}},
        {"grows the page downward",
         {"p", "q", "r"},
         0,
         3,
         opaque,
         {"abcd", "efgh", "....", "p...", "q...", "r..."}},
        {"ignoreFront changes no cell", {"zz", "zz"}, 0, 1, ignoreFront, {"abcd", "efgh", "...."}},
    };
    for (const DropCase& c : cases) {
        // Restores the two-row back page, since the previous case has merged into it and may have
        // made it taller.
        SetUp();
        Float(c.front, c.col, c.row, c.transparency);
        ASSERT_EQ(DocFrontPageDrop(document, true, true), 0u) << c.what;
        EXPECT_EQ(PageRows(document.now.back), c.back) << c.what;
        EXPECT_EQ(document.now.floating, 0) << c.what;
    }
}

TEST_F(DocPagesTest, DropWithKeepFrontAloneStampsAndKeepsFloating) {
    Float({"ZZ"}, 1, 1, opaque);
    document.now.format = formatBitmap;
    document.now.handle = {1, 2, 3};
    // Merging without freeing copies the cells only; the front page, its format and its 3 handle
    // bytes stay with the document.
    ASSERT_EQ(DocFrontPageDrop(document, false, true), 0u);
    EXPECT_EQ(PageRows(document.now.back), (Rows{"abcd", "eZZh"}));
    EXPECT_EQ(document.now.floating, 1);
    EXPECT_EQ(PageRows(document.now.front), Rows{"ZZ"});
    EXPECT_EQ(document.now.format, formatBitmap);
    EXPECT_EQ(document.now.handle.size(), 3u);
}

TEST_F(DocPagesTest, DropWithFreeUpAloneDiscardsWithoutMerging) {
    Float({"ZZ"}, 1, 1, opaque);
    document.now.format = formatTable;
    document.now.object = std::make_unique<FakeTable>(5);
    document.now.handle = {'t'};
    document.now.used = document.now.allocated = 1;
    ASSERT_EQ(DocFrontPageDrop(document, true, false), 0u);
    EXPECT_EQ(PageRows(document.now.back), (Rows{"abcd", "efgh"}));
    EXPECT_EQ(document.now.floating, 0);
    EXPECT_EQ(document.now.format, formatNone);
    EXPECT_TRUE(document.now.front.data.empty());
    // Capacity rather than size is checked, because a vector that is merely cleared keeps its
    // memory.
    EXPECT_EQ(document.now.handle.capacity(), 0u);
    EXPECT_EQ(document.now.object, nullptr);
    EXPECT_EQ(document.now.allocated, 0u);
}

TEST_F(DocPagesTest, DropRepaintsTheFrontPagesArea) {
    Float({"ZZ"}, 1, 1, ignoreFront);
    // Nothing is merged here, but the front page vanishes from the screen, so the cells it covered
    // must be repainted.
    ASSERT_EQ(DocFrontPageDrop(document, true, false), 0u);
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0], (Rect{10 + 8, 40 + 16, 10 + 24, 40 + 32}));
}

// A page has at most 32767 rows: a drop reaching further keeps the part that fits and says so
// when characters were left out, instead of losing the whole floating page.
TEST_F(DocPagesTest, DropPastTheLastPossibleRowKeepsWhatFits) {
    struct Case {
        const char* what;
        Rows front;
        int16_t row;
        const char* lastRow; // row 32766 afterwards
        bool told;
    };
    // Row 32766 is the last possible one. In the first case "ZZ" lands there and "YY" would need
    // row 32767, so characters are lost and the user is told. In the last case the lost row holds
    // only an empty cell and a space, so no message appears.
    const Case cases[] = {
        {"one row fits, one does not", {"ZZ", "YY"}, 32766, "ZZ..", true},
        {"nothing fits", {"ZZ"}, 32767, "....", true},
        {"only blank cells are cut", {"ZZ", ". "}, 32766, "ZZ..", false},
    };
    for (const Case& c : cases) {
        SetUpDocument(document, view, PageFromRows({"abcd", "efgh"}));
        // The recorder is shared by all the cases, so it is emptied to count the messages of one
        // drop alone.
        messages.shown.clear();
        Float(c.front, 0, c.row, opaque);
        // Cutting rows off still counts as success: the drop returns 0 and ends the floating, and
        // only the message tells of the loss.
        EXPECT_EQ(DocFrontPageDrop(document, true, true), 0u) << c.what;
        EXPECT_EQ(document.now.back.height, 32767) << c.what;
        EXPECT_EQ(PageRows(document.now.back).front(), "abcd") << c.what;
        EXPECT_EQ(PageRows(document.now.back).back(), c.lastRow) << c.what;
        EXPECT_EQ(document.now.floating, 0) << c.what;
        if (c.told) {
            // This is an ASSERT because the next line reads the first message, which must exist.
            ASSERT_EQ(messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(messages.shown[0].text, StringText(dropCutMessage));
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.what;
        }
    }
}

} // namespace
