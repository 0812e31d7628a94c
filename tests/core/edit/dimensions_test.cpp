/*
 * Checks the dialog that resizes the drawing, from the text in its two fields to the resized page
 * and the repainted window. The function that reads a limited number is tested alone first, then
 * DimsDialogOK as a whole. A field that needs correcting keeps the dialog open and the page as it
 * was. Good fields close it, and if the size differs, the former page goes into `last` for undo.
 */
#include "document/document.h"
#include "edit/dimensions.h"

#include "page_text.h"
#include "recording_messages.h"
#include "recording_view_fw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names the same limits to which the fields are corrected below.
constexpr const char* message402 = "The number of columns must be between 1 and 500, and the "
                                   "number of rows between 1 and 16000.";

TEST(GetDlgItemIntLimited, CorrectsWhatIsOutOfRangeOrNotANumber) {
    struct Case {
        const char* text;
        int32_t number;
        bool fault;
        const char* after;
    };
    // A number outside the range moves to the nearer limit, and text that is no whole number
    // becomes the lower one, so "12abc" gives 1 and not 12. Values too large for 32 bits still end
    // at the proper limit. Accepted text stays as typed, including its spaces and plus sign.
    const Case cases[] = {
        {"1", 1, false, "1"},
        {"500", 500, false, "500"},
        {" 42 ", 42, false, " 42 "},
        {"+7", 7, false, "+7"},
        {"0", 1, true, "1"},
        {"600", 500, true, "500"},
        {"abc", 1, true, "1"},
        {"-5", 1, true, "1"},
        {"", 1, true, "1"},
        {"-", 1, true, "1"},
        {"12abc", 1, true, "1"},
        {"1 2", 1, true, "1"},
        {"99999999999", 500, true, "500"},
        {"-99999999999", 1, true, "1"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Lies outside 1 to 500, so a call that left the number unset would be noticed.
        int32_t number = -1;
        EXPECT_EQ(GetDlgItemIntLimited(text, number, 1, 500), c.fault) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}

class DimensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.view.window = &view;
        document.now.back = PageFromRows({"abcd", "efgh", "ijkl"});
        // Differs from the current page, so a test can tell whether a snapshot replaced it.
        document.last.back = PageFromRows({"old."});
    }

    RecordingMessages messages;
    RecordingWindowView view;
    Document document;
};

TEST_F(DimensionsTest, FieldsShowTheBackPageSize) {
    std::string columns, rows;
    DimsDialogFields(document, columns, rows);
    EXPECT_EQ(columns, "4");
    EXPECT_EQ(rows, "3");
}

TEST_F(DimensionsTest, HintIsStringFiveHundredAndOneWithTheRowsNote) {
    EXPECT_EQ(DimsDialogHint(),
              "To ensure your eMail can be clearly read on all systems, use 74 columns or less. "
              "During drawing, the number of rows will be automatically increased if necessary.");
}

TEST_F(DimensionsTest, BadFieldsAreBothCorrectedWithOneMessage) {
    // Both fields are out of range, one below and one above, and the correction of the first must
    // not keep the second from being corrected.
    std::string columns = "0", rows = "20000";
    EXPECT_FALSE(DimsDialogOK(document, columns, rows));
    EXPECT_EQ(columns, "1");
    EXPECT_EQ(rows, "16000");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, message402);
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
    EXPECT_EQ(PageRows(document.now.back), (std::vector<std::string>{"abcd", "efgh", "ijkl"}));
    EXPECT_FALSE(document.windowDirty);

    // A second OK accepts the corrected values.
    EXPECT_TRUE(DimsDialogOK(document, columns, rows));
    EXPECT_EQ(document.now.back.width, 1);
    EXPECT_EQ(document.now.back.height, 16000);
    // Still the one message from the first attempt; the accepted one adds none.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(DimensionsTest, OneBadFieldStillKeepsTheDialogOpen) {
    std::string columns = "10", rows = "abc";
    EXPECT_FALSE(DimsDialogOK(document, columns, rows));
    EXPECT_EQ(columns, "10");
    EXPECT_EQ(rows, "1");
    // The good "10" is not applied on its own: both fields have to pass before the page changes.
    EXPECT_EQ(document.now.back.width, 4);
}

TEST_F(DimensionsTest, UnchangedSizeClosesWithoutAnUndoStep) {
    std::string columns = "4", rows = "3";
    EXPECT_TRUE(DimsDialogOK(document, columns, rows));
    // The old snapshot survives, so closing the dialog without a change does not cost the user the
    // previous undo.
    EXPECT_EQ(PageRows(document.last.back), std::vector<std::string>{"old."});
    EXPECT_FALSE(document.windowDirty);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DimensionsTest, ShrinkingKeepsTheWholePageForUndo) {
    std::string columns = "2", rows = "2";
    EXPECT_TRUE(DimsDialogOK(document, columns, rows));
    // The upper left corner is kept: columns 2 and 3 and the last row go.
    EXPECT_EQ(PageRows(document.now.back), (std::vector<std::string>{"ab", "ef"}));
    EXPECT_EQ(PageRows(document.last.back), (std::vector<std::string>{"abcd", "efgh", "ijkl"}));
    EXPECT_TRUE(document.windowDirty);
}

TEST_F(DimensionsTest, EnlargingKeepsCellsInPlaceAndAddsEmptyOnes) {
    document.now.floating = 1;
    document.now.front = PageFromRows({"XY"});
    // Two cells wide at column 3, the selection reaches past the right edge of the four-column
    // page. Resizing must neither trim nor move it.
    document.now.floatCol = 3;
    std::string columns = "6", rows = "4";
    EXPECT_TRUE(DimsDialogOK(document, columns, rows));
    EXPECT_EQ(PageRows(document.now.back),
              (std::vector<std::string>{"abcd..", "efgh..", "ijkl..", "......"}));
    EXPECT_EQ(PageRows(document.now.front), std::vector<std::string>{"XY"});
    EXPECT_EQ(document.now.floatCol, 3);
}

TEST_F(DimensionsTest, ResizeLaysOutAndRepaintsTheWindow) {
    view.clientWidth = 800;
    view.clientHeight = 600;
    std::string columns = "300", rows = "3";
    EXPECT_TRUE(DimsDialogOK(document, columns, rows));
    EXPECT_EQ(document.view.textRect.right, 800);
    // The scroll range is the number of columns that do not fit, or 0 when they all do.
    EXPECT_EQ(view.horizontalRange, std::max(0, 300 - document.view.textColumns));
    ASSERT_FALSE(view.invalidated.empty());
    // The whole client area is repainted, not just the part that the page covers.
    EXPECT_EQ(view.invalidated.back(), (Rect{0, 0, 800, 600}));
}

} // namespace
