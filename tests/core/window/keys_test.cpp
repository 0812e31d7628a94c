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

TEST_F(Keys, AToolWithoutKeyProcGetsNoKeyAndTheViewStays) {
    UseBareTools();
    document->view.scrollRow = 10;
    for (DocKey key : {DocKey::pageUp, DocKey::pageDown, DocKey::home, DocKey::end})
        DocumentKeyDown(*document, key);
    DocumentChar(*document, 'x');
    EXPECT_EQ(document->view.scrollRow, 10);
    EXPECT_TRUE(view.scrolled.empty());
}

TEST_F(Keys, CharactersReachTheToolAsSignedBytes) {
    UseFakeTools();
    document->now.tool = toolPencil;
    DocumentChar(*document, 'x');
    DocumentChar(*document, 8);
    DocumentChar(*document, 200);
    EXPECT_EQ(fake::Only({"key"}), (Events{"key 3 120", "key 3 8", "key 3 -56"}));
}
