/*
 * Runs the clipboard calls against an in-memory clipboard that counts opens, closes and misuses,
 * while another object records the messages. For writing, ClipClear and each ClipAdd open and
 * close the clipboard by themselves. For reading, ClipGet leaves it open until ClipDone, and the
 * bytes have to be used between the two. The page tests go a step further: PageAddToClip offers a
 * selection as mail text or as a private record, and PageFromClip turns such a record back into a
 * page, or refuses it and leaves the page alone.
 */
#include "exchange/clip.h"

#include "memory_clipboard.h"
#include "page_text.h"
#include "prefs/preferences.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::string_literals;

// Takes the length from the string, so zeros inside it are kept as long as the literal has the s
// suffix.
Bytes B(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(InitClipFormats(), 0u);
        // The preferences are global and outlive the test, so the prefix is kept here and put back
        // in TearDown.
        savedPrefix = preferences.messagePrefix;
        preferences.messagePrefix = Preferences::TextField<256>("ab");
    }
    void TearDown() override {
        preferences.messagePrefix = savedPrefix;
        // Checked after each test of the fixture, so a call that leaves the clipboard open fails
        // even where the test itself does not look.
        EXPECT_EQ(board.misuses, 0);
        EXPECT_FALSE(board.open) << "the clipboard was left open";
    }

    // Fetches `format` the way the paste code does: get, copy, done.
    std::string Get(int format, Error& error, uint32_t& size) {
        const uint8_t* data = ClipGet(error, clip, format, size);
        // The bytes are copied before ClipDone, and a null result gives an empty string.
        std::string bytes = data ? std::string(data, data + size) : "";
        ClipDone(clip);
        return bytes;
    }

    // Constructing a MemoryClipboard or a RecordingMessages makes it the one in use. The loops
    // below depend on this when they create new ones for each case.
    MemoryClipboard board;
    RecordingMessages messages;
    ClipBoard clip;
    std::array<char, 256> savedPrefix{};
};

TEST_F(ClipTest, RegistersThePrivateFormatByName) {
    EXPECT_EQ(board.registeredName, "Typloom Page");
    EXPECT_NE(pageClipFormat, 0);
    EXPECT_NE(pageClipFormat, cfText);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipTest, RegistrationFailureIsReported) {
    board.registerError = ENOMEM;
    EXPECT_EQ(InitClipFormats(), Error{ENOMEM});
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ClipTest, ClearThenAddKeepsEveryFormatAdded) {
    // Content that was there before and has to be gone after ClipClear.
    board.data[ClipKind::bitmap] = {1, 2, 3};
    ClipInitBoard(clip);
    ASSERT_EQ(ClipClear(clip), 0u);
    EXPECT_TRUE(board.data.empty());
    const uint8_t text[] = {'h', 'i'};
    // A record of 1 column by 1 row whose only cell is empty (0). Its zeros are data, so the
    // length passed must count, not a terminator.
    const uint8_t record[] = {1, 0, 1, 0, 0};
    ASSERT_EQ(ClipAdd(clip, cfText, text, 2, false), 0u);
    ASSERT_EQ(ClipAdd(clip, pageClipFormat, record, 5, true), 0u);
    // Plain text gets its terminating 0; other data goes as it is.
    EXPECT_EQ(board.Bytes(ClipKind::text), "hi\0"s);
    EXPECT_EQ(board.Bytes(ClipKind::page), "\1\0\1\0\0"s);
    EXPECT_TRUE(ClipHas(clip, cfText));
    EXPECT_TRUE(ClipHas(clip, pageClipFormat));
    EXPECT_FALSE(ClipHas(clip, cfDib));
    EXPECT_FALSE(ClipHas(clip, cfEnhMetaFile));
    EXPECT_FALSE(ClipHas(clip, 999));
    // One ClipClear and two ClipAdd calls; ClipInitBoard and ClipHas do not open the clipboard.
    EXPECT_EQ(board.opens, 3);
    EXPECT_EQ(board.closes, 3);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipTest, EmptyTextStillGetsItsTerminator) {
    // With size 0 a null pointer is accepted, and the terminator alone is stored.
    ASSERT_EQ(ClipAdd(clip, cfText, nullptr, 0, false), 0u);
    EXPECT_EQ(board.Bytes(ClipKind::text), "\0"s);
}

// A step that can be made to fail, and the successful opens and the closes expected then. A failed
// open must not be followed by a close, while a failed empty or put must be.
struct FailCase {
    const char* what;
    Error MemoryClipboard::*failure;
    int opens, closes;
};

TEST_F(ClipTest, ClearFailuresAreReportedOnceAndReturned) {
    const FailCase cases[] = {
        {"open", &MemoryClipboard::openError, 0, 0},
        {"empty", &MemoryClipboard::emptyError, 1, 1},
        {"close", &MemoryClipboard::closeError, 1, 1},
    };
    for (const FailCase& c : cases) {
        // Both objects are new for each case and take over from the fixture's, so the counts start
        // at zero and exactly one message is expected.
        RecordingMessages shown;
        MemoryClipboard fresh;
        fresh.*c.failure = EBUSY;
        EXPECT_EQ(ClipClear(clip), Error{EBUSY}) << c.what;
        EXPECT_EQ(shown.shown.size(), 1u) << c.what;
        EXPECT_EQ(fresh.opens, c.opens) << c.what;
        EXPECT_EQ(fresh.closes, c.closes) << c.what;
        EXPECT_FALSE(fresh.open) << c.what;
    }
    // The objects of the loop are gone, so the fixture's own have to be put in use again.
    SetClipboardPort(&board);
    SetMessagesPort(&messages);
}

TEST_F(ClipTest, AddFailuresAreReportedOnceAndCloseTheClipboard) {
    const uint8_t text[] = {'x'};
    const FailCase cases[] = {
        {"open", &MemoryClipboard::openError, 0, 0},
        {"put", &MemoryClipboard::putError, 1, 1},
        {"close", &MemoryClipboard::closeError, 1, 1},
    };
    for (const FailCase& c : cases) {
        RecordingMessages shown;
        MemoryClipboard fresh;
        fresh.*c.failure = ENOMEM;
        EXPECT_EQ(ClipAdd(clip, cfText, text, 1, false), Error{ENOMEM}) << c.what;
        EXPECT_EQ(shown.shown.size(), 1u) << c.what;
        EXPECT_EQ(fresh.closes, c.closes) << c.what;
        EXPECT_FALSE(fresh.open) << c.what;
    }
    SetClipboardPort(&board);
    SetMessagesPort(&messages);
    // Format 0 is refused before the clipboard is opened, hence no opens on the board.
    EXPECT_EQ(ClipAdd(clip, 0, text, 1, false), Error{EINVAL});
    EXPECT_EQ(board.opens, 0);
}

TEST_F(ClipTest, GetSizesTextUpToItsFirstZeroAndOtherDataWhole) {
    struct Case {
        const char* what;
        ClipKind kind;
        // 0 stands for the private format, whose number is known only after registration.
        int format;
        std::string stored;
        std::string expected;
    };
    // Text "a\tb\0junk" gives 3 bytes, up to its 0, and "abc" without one gives all 3. The page
    // record states 1 by 1 cells and is still handed over with its two extra bytes, because its
    // header tells the reader how many count.
    const Case cases[] = {
        {"text ends at its 0", ClipKind::text, cfText, "a\tb\0junk"s, "a\tb"},
        {"text from another program without a 0", ClipKind::text, cfText, "abc", "abc"},
        {"bitmap whole", ClipKind::bitmap, cfDib, "BM\0\1"s, "BM\0\1"s},
        {"vector picture by its bytes", ClipKind::metafile, cfEnhMetaFile, "<svg/>", "<svg/>"},
        {"page record whole, rounding included", ClipKind::page, 0, "\1\0\1\0x\0\0"s,
         "\1\0\1\0x\0\0"s},
    };
    for (const Case& c : cases) {
        board.data[c.kind] = B(c.stored);
        // Starts as a failure, so that success has to set it to 0.
        Error error = 1;
        uint32_t size = 0;
        const std::string got = Get(c.format ? c.format : pageClipFormat, error, size);
        EXPECT_EQ(error, 0u) << c.what;
        EXPECT_EQ(size, c.expected.size()) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipTest, GetFailuresAreReportedAndDoneStillCloses) {
    Error error = 0;
    // Starts at 7 to show that a failed ClipGet sets the size to 0.
    uint32_t size = 7;
    // Nothing of the kind: the clipboard stays open until ClipDone.
    EXPECT_EQ(ClipGet(error, clip, cfDib, size), nullptr);
    EXPECT_EQ(error, Error{ENODATA});
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(board.open);
    ClipDone(clip);
    EXPECT_FALSE(board.open);

    board.openError = EBUSY;
    EXPECT_EQ(ClipGet(error, clip, cfText, size), nullptr);
    EXPECT_EQ(error, Error{EBUSY});
    ClipDone(clip); // nothing to close; not a misuse
    // One for each failed ClipGet; the two ClipDone calls add none.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(ClipTest, PageAddToClipPutsMailTextAndPrivateRecord) {
    const Page selection = PageFromRows({"x."});
    ASSERT_EQ(ClipClear(clip), 0u);
    ASSERT_EQ(PageAddToClip(selection, clip, false), 0u);
    ASSERT_EQ(PageAddToClip(selection, clip, true), 0u);
    // Width 2 and height 1, low byte first, then 'x' and the empty cell: unlike the mail text, the
    // private record is not trimmed.
    EXPECT_EQ(board.Bytes(ClipKind::page), "\2\0\1\0x\0"s);
    // The prefix wrapped to the one column left after trimming, a line of one space, the cell.
    EXPECT_EQ(board.Bytes(ClipKind::text), "a\r\nb\r\n \r\nx\r\n\0"s);
}

TEST_F(ClipTest, PageAddToClipPassesTheFirstErrorUp) {
    board.putError = ENOMEM;
    EXPECT_EQ(PageAddToClip(PageFromRows({"x"}), clip, true), Error{ENOMEM});
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ClipTest, OwnCopyPastesBackWithEmptyCellsStillEmpty) {
    // A space and an empty cell ('.') are different cells, and the round trip must keep them
    // apart.
    const Page drawing = PageFromRows({"a. ", ".b."});
    ASSERT_EQ(ClipClear(clip), 0u);
    ASSERT_EQ(PageAddToClip(drawing, clip, true), 0u);
    Error error = 1;
    uint32_t size = 0;
    const uint8_t* data = ClipGet(error, clip, pageClipFormat, size);
    ASSERT_NE(data, nullptr);
    Page pasted;
    // Done before ClipDone, while the data from ClipGet may still be read.
    EXPECT_EQ(PageFromClip(pasted, data, size), 0u);
    ClipDone(clip);
    EXPECT_EQ(PageRows(pasted), PageRows(drawing));
}

TEST_F(ClipTest, PageFromClipRefusesDamagedRecords) {
    // The header is two signed 16-bit numbers, low byte first: F5 01 is 501 columns, F4 01 is 500,
    // 81 3E is 16001 rows, FF FF is -1 and 00 80 is -32768. Bytes beyond width x height are
    // ignored, too few are refused: 2 by 2 needs 4 cells and "abc" has 3.
    const struct {
        const char* what;
        std::string record;
        bool good;
        std::vector<std::string> rows;
    } cases[] = {
        {"2 x 1", "\2\0\1\0xy"s, true, {"xy"}},
        {"block larger than the record", "\1\0\2\0pq\0\0\0"s, true, {"p", "q"}},
        {"no cells", "\0\0\0\0"s, true, {}},
        {"no header", ""s, false, {}},
        {"header cut short", "\2\0\1"s, false, {}},
        {"cells cut short", "\2\0\2\0abc"s, false, {}},
        {"negative width", "\xFF\xFF\1\0x"s, false, {}},
        {"negative height", "\1\0\x00\x80x"s, false, {}},
        {"wider than a page", "\xF5\x01\1\0"s + std::string(501, 'w'), false, {}},
        {"widest page", "\xF4\x01\1\0"s + std::string(500, 'w'), true, {std::string(500, 'w')}},
        {"taller than the dialog allows", "\1\0\x81\x3E"s + std::string(16001, 't'), true,
         std::vector<std::string>(16001, "t")},
    };
    for (const auto& c : cases) {
        RecordingMessages shown;
        // Starts with a row of its own, so a refused record can be seen to leave the page as it
        // was.
        Page page = PageFromRows({"old"});
        const Bytes record = B(c.record);
        const Error error = PageFromClip(page, record.data(), static_cast<uint32_t>(record.size()));
        if (c.good) {
            EXPECT_EQ(error, 0u) << c.what;
            EXPECT_EQ(PageRows(page), c.rows) << c.what;
            EXPECT_TRUE(shown.shown.empty()) << c.what;
        } else {
            EXPECT_NE(error, 0u) << c.what;
            EXPECT_EQ(PageRows(page), std::vector<std::string>{"old"}) << c.what;
            ASSERT_EQ(shown.shown.size(), 1u) << c.what;
            EXPECT_NE(shown.shown[0].text.find("damaged"), std::string::npos) << c.what;
        }
    }
}

} // namespace
