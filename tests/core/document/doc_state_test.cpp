/*
 * Checks how the state behind a document is copied, released and saved for undo. One helper builds
 * a state with both pages, a text source and a table object filled in, and another compares two
 * states by content, so the tests can tell equal contents from shared storage. The later tests
 * call DocBeginAction, which copies `now` into `last`, then change `now` and look at which of the
 * two moved. Failures are provoked through the table object, and the messages they show are
 * captured and counted.
 */
#include "doc_fixture.h"
#include "edit/edit_commands.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// A state using every field: a floating front page, a text source and a table object.
DocState RichState() {
    DocState state;
    state.back = PageFromRows({"ab.", ".cd"});
    state.front = PageFromRows({"x.y"});
    state.floating = 1;
    state.floatCol = -2;
    state.floatRow = 7;
    state.transparency = spaceTransparent;
    state.format = formatText;
    // The block holds four bytes while `used` says two, so a copy that stopped at the used part
    // would lose the trailing zeros and show up when the handles are compared.
    state.handle = {'h', 'i', 0, 0};
    state.used = 2;
    state.allocated = 4;
    state.object = std::make_unique<FakeTable>(42);
    state.tool = 6;
    return state;
}

// Compares by content and not by address, so it holds for a deep copy as well as for the same
// state. Empty fronts and missing objects compare equal too.
void ExpectSameState(const DocState& expected, const DocState& actual) {
    EXPECT_EQ(expected.floating, actual.floating);
    EXPECT_EQ(PageRows(expected.back), PageRows(actual.back));
    EXPECT_EQ(expected.back.width, actual.back.width);
    EXPECT_EQ(expected.back.height, actual.back.height);
    EXPECT_EQ(PageRows(expected.front), PageRows(actual.front));
    EXPECT_EQ(expected.floatCol, actual.floatCol);
    EXPECT_EQ(expected.floatRow, actual.floatRow);
    EXPECT_EQ(expected.transparency, actual.transparency);
    EXPECT_EQ(expected.format, actual.format);
    EXPECT_EQ(expected.used, actual.used);
    EXPECT_EQ(expected.allocated, actual.allocated);
    EXPECT_EQ(expected.handle, actual.handle);
    EXPECT_EQ(expected.tool, actual.tool);
    // An object on one side alone must end the helper here, because the next block dereferences
    // both. The assertion returns from this helper only; the calling test goes on.
    ASSERT_EQ(expected.object != nullptr, actual.object != nullptr);
    if (expected.object) {
        EXPECT_EQ(TableOf(expected)->value, TableOf(actual)->value);
    }
}

TEST(DocStateCopy, MakesAnIndependentDeepCopy) {
    RecordingMessages messages;
    DocState source = RichState();
    DocState copy;
    ASSERT_EQ(DocStateCopy(source, copy), 0u);
    ExpectSameState(source, copy);
    // Equal contents would also come from shared storage, so the four separately owned blocks must
    // have different addresses as well.
    EXPECT_NE(copy.back.Cells(), source.back.Cells());
    EXPECT_NE(copy.front.Cells(), source.front.Cells());
    EXPECT_NE(copy.handle.data(), source.handle.data());
    EXPECT_NE(copy.object.get(), source.object.get());

    // Changing the copy leaves the source alone.
    copy.back.At(0, 0) = 'Z';
    copy.front.At(1, 0) = 'Z';
    copy.handle[0] = 'Z';
    // TableOf gives a pointer to const, so the cast is needed to change the copy's table.
    const_cast<FakeTable*>(TableOf(copy))->value = 7;
    EXPECT_EQ(source.back.At(0, 0), 'a');
    // The '.' in "x.y" became an empty cell with value 0, which the 'Z' written to the copy must
    // not have replaced.
    EXPECT_EQ(source.front.At(1, 0), 0);
    EXPECT_EQ(source.handle[0], 'h');
    EXPECT_EQ(TableOf(source)->value, 42);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(DocStateCopy, CopiesEveryKindOfSourceByteForByte) {
    // Text, picture (vector and bitmap) sources are byte blocks copied at their full size.
    for (int16_t format : {formatText, formatMetafile, formatBitmap}) {
        DocState source;
        source.back = PageFromRows({"."});
        source.format = format;
        // The zero after "<svg" would end a copy that treated the block as a C string; the bytes 1
        // and 2 behind it must arrive too.
        source.handle = {'<', 's', 'v', 'g', 0, 1, 2};
        DocState copy;
        ASSERT_EQ(DocStateCopy(source, copy), 0u);
        EXPECT_EQ(copy.format, format);
        EXPECT_EQ(copy.handle, source.handle);
        copy.handle[0] = 'X';
        EXPECT_EQ(source.handle[0], '<') << "format " << format;
    }
}

TEST(DocStateCopy, OntoItselfChangesNothing) {
    DocState state = RichState();
    ASSERT_EQ(DocStateCopy(state, state), 0u);
    // Compared with a freshly built state, since comparing `state` with itself would prove
    // nothing.
    ExpectSameState(RichState(), state);
}

TEST(DocStateCopy, FailureIsReportedOnceAndLeavesTheTargetAsItWas) {
    for (bool throws : {true, false}) {
        // Made anew in each pass, so the count of one message below belongs to one failure.
        RecordingMessages messages;
        DocState source = RichState();
        // The two flags trade values between the passes, so the table object fails in two
        // different ways, and both must come out as ENOMEM.
        source.object = std::make_unique<FakeTable>(1, throws, !throws);
        DocState target;
        target.back = PageFromRows({"keep"});
        EXPECT_EQ(DocStateCopy(source, target), Error{ENOMEM});
        EXPECT_EQ(messages.shown.size(), 1u);
        // The pages and the handle of the source could be copied without trouble, so finding none
        // of them in the target shows that a late failure leaves no half-made copy behind.
        EXPECT_EQ(PageRows(target.back), std::vector<std::string>{"keep"});
        EXPECT_EQ(target.floating, 0);
        EXPECT_TRUE(target.handle.empty());
        EXPECT_EQ(target.object, nullptr);
    }
}

TEST(DocStateKill, GivesBackEveryBlock) {
    DocState state = RichState();
    DocStateKill(state);
    // Capacity is checked and not size, because clearing a vector leaves its storage allocated.
    EXPECT_EQ(state.back.data.capacity(), 0u);
    EXPECT_EQ(state.front.data.capacity(), 0u);
    EXPECT_EQ(state.handle.capacity(), 0u);
    EXPECT_EQ(state.object, nullptr);
    EXPECT_EQ(state.floating, 0);
    EXPECT_EQ(state.format, formatNone);
    DocStateKill(state); // a second kill is harmless
}

// The page starts with 'o', the value that later tests look for in the snapshot or after an undo.
class DocBeginActionTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpDocument(document, view, PageFromRows({"one.", "two."})); }
    RecordingMessages messages;
    RecordingView view;
    Document document;
};

TEST_F(DocBeginActionTest, SnapshotsNowIntoLastAndMarksTheDocumentChanged) {
    document.now = RichState();
    ASSERT_EQ(DocBeginAction(document), 0u);
    EXPECT_TRUE(document.windowDirty);
    ExpectSameState(document.now, document.last);
    // These writes come after the snapshot; if a block were shared, they would show through in
    // `last`.
    document.now.back.At(0, 0) = 'Q';
    document.now.front.At(0, 0) = 'Q';
    document.now.handle[0] = 'Q';
    EXPECT_EQ(document.last.back.At(0, 0), 'a');
    EXPECT_EQ(document.last.front.At(0, 0), 'x');
    EXPECT_EQ(document.last.handle[0], 'h');
    EXPECT_NE(document.last.object.get(), document.now.object.get());
}

// There is one snapshot, and the second call overwrites it: 'X' was already in `now` by then and
// is saved, while 'Y' comes later and stays out. An undo would therefore take back the second
// action alone.
TEST_F(DocBeginActionTest, TwiceInARowKeepsTheStateBetweenTheActions) {
    ASSERT_EQ(DocBeginAction(document), 0u);
    document.now.back.At(0, 0) = 'X'; // the first action
    ASSERT_EQ(DocBeginAction(document), 0u);
    document.now.back.At(1, 0) = 'Y'; // the second
    EXPECT_EQ(PageRows(document.last.back), (std::vector<std::string>{"Xne.", "two."}));
    EXPECT_EQ(PageRows(document.now.back), (std::vector<std::string>{"XYe.", "two."}));
}

TEST_F(DocBeginActionTest, TakesOverNowsSizesWhetherLargerOrSmaller) {
    // The snapshot follows `now` through a width change, a growth and a shrink, and drops the
    // floating page and source that the older snapshot still had.
    document.last = RichState();
    for (const auto& rows : std::vector<std::vector<std::string>>{
             {"a"}, {"wide row....", "b", "c", "d"}, {"xy", "z."}}) {
        document.now.back = PageFromRows(rows);
        ASSERT_EQ(DocBeginAction(document), 0u);
        EXPECT_EQ(PageRows(document.last.back), PageRows(document.now.back));
        // The row text might not reveal a cell block left longer than its page when four rows
        // shrink to two, so the sizes of the blocks are compared as well.
        EXPECT_EQ(document.last.back.data.size(), document.now.back.data.size());
        EXPECT_EQ(document.last.floating, 0);
        EXPECT_EQ(document.last.format, formatNone);
        EXPECT_TRUE(document.last.handle.empty());
        EXPECT_EQ(document.last.object, nullptr);
    }
}

TEST_F(DocBeginActionTest, ReusesTheSnapshotsBlockWhenItIsLargeEnough) {
    ASSERT_EQ(DocBeginAction(document), 0u);
    // Kept for comparing addresses only. If the second snapshot allocated a new block, this
    // pointer would no longer match.
    const uint8_t* block = document.last.back.Cells();
    document.now.back.At(2, 1) = '!';
    ASSERT_EQ(DocBeginAction(document), 0u);
    EXPECT_EQ(document.last.back.Cells(), block);
    EXPECT_EQ(document.last.back.At(2, 1), '!');
    EXPECT_NE(document.last.back.Cells(), document.now.back.Cells());
}

TEST_F(DocBeginActionTest, FailureChangesNeitherStateNorTheDirtyFlag) {
    ASSERT_EQ(DocBeginAction(document), 0u);
    // The first call raised the flag. Lowering it here makes it visible if the failing call raises
    // it again.
    document.windowDirty = false;
    document.now.back.At(0, 0) = 'N';
    document.now.object = std::make_unique<FakeTable>(3, true);
    EXPECT_EQ(DocBeginAction(document), Error{ENOMEM});
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(document.windowDirty);
    // Still 'o' and not 'N': the page must not reach the snapshot when the object cannot be
    // copied.
    EXPECT_EQ(document.last.back.At(0, 0), 'o');
    EXPECT_EQ(document.last.object, nullptr);
    EXPECT_EQ(document.now.back.At(0, 0), 'N');
}

TEST_F(DocBeginActionTest, TheSnapshotIsWhatUndoRestoresAndASecondUndoRedoes) {
    ASSERT_EQ(DocBeginAction(document), 0u);
    document.now.back.At(0, 0) = 'U';
    DocumentUndo(document);
    EXPECT_EQ(document.now.back.At(0, 0), 'o');
    EXPECT_TRUE(document.windowDirty);
    // Undo exchanges the two states, so the state with 'U' waits in `last` and the second call
    // brings it back.
    DocumentUndo(document);
    EXPECT_EQ(document.now.back.At(0, 0), 'U');
}

} // namespace
