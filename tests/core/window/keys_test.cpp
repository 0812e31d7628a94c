/*
 * Sends keys and characters to a document and checks whether they end as tool events or as a new
 * scroll position. With the fake tools, what reaches a tool is logged as "key", the tool's number
 * and the code. With the bare tools there is no key handler, and the arrows scroll instead.
 */
#include "framework_fixture.h"

#include "window/doc_keys.h"

#include <gtest/gtest.h>

using Events = std::vector<std::string>;

class Keys : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        SetPage(74, 40); // 24 rows visible
    }
};

// Delete, F1 and the unnamed key are sent too, but only the four arrows may appear in the log.
TEST_F(Keys, ArrowsReachTheToolAsCodes28To31) {
    UseFakeTools();
    document->now.tool = toolLine;
    for (DocKey key : {DocKey::left, DocKey::right, DocKey::up, DocKey::down, DocKey::del,
                       DocKey::f1, DocKey::other})
        DocumentKeyDown(*document, key);
    EXPECT_EQ(fake::Only({"key"}), (Events{"key 6 28", "key 6 29", "key 6 30", "key 6 31"}));
}

TEST_F(Keys, PageKeysScrollTheView) {
    UseFakeTools();
    struct Case {
        DocKey key;
        int fromRow;
        int row;
    };
    // A page key moves by the 24 visible rows: 30 - 24 = 6, while 15990 + 24 = 16014 is held at
    // 16000, far below the 40-row page. End goes to row 40, the first below rows 0 to 39, even
    // when that means moving back from 100.
    const Case cases[] = {
        {DocKey::pageUp, 0, 0},  {DocKey::pageDown, 0, 24}, {DocKey::pageDown, 15990, 16000},
        {DocKey::pageUp, 30, 6}, {DocKey::home, 300, 0},    {DocKey::end, 0, 40},
        {DocKey::end, 100, 40},
    };
    for (const Case& c : cases) {
        document->view.scrollRow = static_cast<int16_t>(c.fromRow);
        DocumentKeyDown(*document, c.key);
        EXPECT_EQ(document->view.scrollRow, c.row) << int(c.key) << " from " << c.fromRow;
    }
    EXPECT_TRUE(fake::Only({"key"}).empty());
    // The feedback is hidden around these scrolls too.
    EXPECT_EQ(fake::Only({"temp"}).front(), "temp 0 1");
}

// The tool current at start-up may have no key handling yet: the view keys must still work.
TEST_F(Keys, AToolWithoutKeyProcStillScrollsButGetsNoCharacters) {
    UseBareTools();
    SetPage(200, 40);
    struct Case {
        DocKey key;
        int col, row;
    };
    // The cases form a chain, each starting where the one before ended: 10 + 24 = 34, down to 35,
    // and at the end 40 - 24 = 16. Reordering them changes the expected values.
    const Case cases[] = {
        {DocKey::pageDown, 0, 34}, {DocKey::down, 0, 35},   {DocKey::right, 1, 35},
        {DocKey::left, 0, 35},     {DocKey::up, 0, 34},     {DocKey::home, 0, 0},
        {DocKey::end, 0, 40},      {DocKey::pageUp, 0, 16},
    };
    document->view.scrollRow = 10;
    for (const Case& c : cases) {
        DocumentKeyDown(*document, c.key);
        EXPECT_EQ(document->view.scrollCol, c.col) << int(c.key);
        EXPECT_EQ(document->view.scrollRow, c.row) << int(c.key);
    }
    // No handler takes the character, and it must not scroll either, so the row stays at the 16
    // left by the last case.
    DocumentChar(*document, 'x');
    EXPECT_EQ(document->view.scrollRow, 16);
}

TEST_F(Keys, EndReachesTheFirstRowBelowAPageLongerThan16000Rows) {
    UseFakeTools();
    SetPage(74, 30000);
    DocumentKeyDown(*document, DocKey::end);
    EXPECT_EQ(document->view.scrollRow, 30000);
    // Page down must neither go past 30000 nor pull the view back to the 16000 limit that holds on
    // shorter pages.
    DocumentKeyDown(*document, DocKey::pageDown);
    EXPECT_EQ(document->view.scrollRow, 30000);
}

TEST_F(Keys, CharactersReachTheToolAsSignedBytes) {
    UseFakeTools();
    document->now.tool = toolPencil;
    DocumentChar(*document, 'x');
    DocumentChar(*document, 8);
    // 200 does not fit a signed byte and arrives as 200 - 256 = -56.
    DocumentChar(*document, 200);
    EXPECT_EQ(fake::Only({"key"}), (Events{"key 3 120", "key 3 8", "key 3 -56"}));
}
