/*
 * Checks how the one open document, held in theDocument, is created, opened, saved, titled and
 * closed, with disk, window and messages replaced by in-memory recorders. A test queues the
 * answers that dialogs and questions will give, runs a document command, then compares the stored
 * bytes, the page cells, the recorded messages and the dirty state. Answers must be queued before
 * the command that uses them. A successful new, open or close replaces or drops theDocument, so
 * references taken earlier are valid only while that document stays open. Two tests feed seeded
 * random pages and texts through the same path to cover combinations the written cases miss.
 */
#include "document/document.h"
#include "files/doc_files.h"
#include "prefs/preferences.h"

#include "document_files_fixture.h"
#include "memory_files.h"
#include "page_text.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Rows(const Page& page) {
    return PageRows(page);
}

// Adds helpers to the shared fixture, whose files, window and messages objects record what the
// commands do. The references that MakeDocument returns point into theDocument and end with it.
class DocFilesTest : public DocumentFilesTest {
protected:
    // A clean untitled document holding `rows` ('.' for an empty cell).
    Document& MakeDocument(const std::vector<std::string>& rows) {
        // DocumentNew closes whatever is open first, so calling this over a document with unsaved
        // changes would bring up the closing question.
        Error error = 0;
        Document* document = DocumentNew(error);
        EXPECT_EQ(error, 0u);
        document->now.back = PageFromRows(rows);
        // Keeps the undo page equal to the drawn one, as DocumentNew leaves them, so a test that
        // looks at undo starts from a consistent pair.
        document->last.back = document->now.back;
        return *document;
    }

    // The conversion to a string stops at the first zero byte, so whatever lies behind the path in
    // the field does not count.
    std::string StoredFile(const Document& document) { return document.file.data(); }
};

// An empty path stands for an untitled document. Otherwise the part after the last slash is shown
// with its extension and spaces kept.
TEST(DocFilesTitle, TitlesNameTheFileWithoutItsFolder) {
    EXPECT_EQ(DocumentWindowTitle(""), "Untitled - Typloom");
    EXPECT_EQ(DocumentWindowTitle("/home/ann/cat.TLM"), "cat.TLM - Typloom");
    EXPECT_EQ(DocumentWindowTitle("dog.txt"), "dog.txt - Typloom");
    EXPECT_EQ(FileTitle("/a/b/c d.tlm"), "c d.tlm");
}

TEST(DocFilesTitle, OwnFilesEndInTlmInAnyCase) {
    struct Case {
        const char* path;
        bool own;
    };
    // The dot is required and must belong to the file name: ".tlm" counts though nothing precedes
    // it, while "tlm" does not, nor does a folder named x.tlm. Longer endings such as ".TLMX" do
    // not match either.
    const Case cases[] = {{"/x/a.TLM", true}, {"a.tlm", true},     {"a.Tlm", true},
                          {".tlm", true},     {"a.TLMX", false},   {"tlm", false},
                          {"a.txt", false},   {"/x.tlm/a", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(IsOwnFile(c.path), c.own) << c.path;
}

TEST_F(DocFilesTest, NewDocumentIsUntitledEmptyAndClean) {
    // Starts nonzero so that the later check proves DocumentNew itself stores 0 on success.
    Error error = 99;
    Document* document = DocumentNew(error);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(document, theDocument.get());
    EXPECT_EQ(document->now.back.width, 74);
    EXPECT_EQ(document->now.back.height, 24);
    // New cells hold 0, the empty cell, and not a space. The two differ in memory even though
    // saving writes both as spaces.
    EXPECT_TRUE(std::all_of(document->now.back.data.begin(), document->now.back.data.end(),
                            [](uint8_t cell) { return cell == 0; }));
    EXPECT_EQ(document->last.back.data, document->now.back.data);
    EXPECT_FALSE(document->windowDirty);
    EXPECT_FALSE(document->windowFiled);
    EXPECT_EQ(document->view.colUnits, 10);
    EXPECT_EQ(document->view.rowUnits, 10);
    EXPECT_EQ(document->view.window, &window.view);
    EXPECT_EQ(window.titles, std::vector<std::string>{"Untitled - Typloom"});
    EXPECT_EQ(window.view.horizontalPosition, 0);
    EXPECT_EQ(window.view.verticalPosition, 0);
    EXPECT_FALSE(window.view.invalidated.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, NewDocumentIsAtLeastOneCell) {
    // Both sizes are raised to 1, because a page without cells would leave nothing to draw on.
    preferences.defaultWidth = 0;
    preferences.defaultHeight = 0;
    Error error = 0;
    Document* document = DocumentNew(error);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->now.back.width, 1);
    EXPECT_EQ(document->now.back.height, 1);
}

TEST_F(DocFilesTest, SavingWritesEveryRowAtFullWidthWithLineBreaks) {
    Document& document = MakeDocument({"a..", "..."});
    // An untitled document has no path, so plain Save goes through the Save As dialog and takes
    // this queued answer.
    files.dialogAnswers.push_back("/d/pic.TLM");
    ASSERT_EQ(DocumentSave(document), 0u);
    // Empty cells become spaces and nothing is trimmed, so two rows of three columns give 2 x (3 +
    // 2) = 10 bytes. The full width is what lets a later open recover the page size.
    EXPECT_EQ(files.Text("/d/pic.TLM"), "a  \r\n   \r\n");
    EXPECT_EQ(files.saveAsProposals, std::vector<std::string>{""});
    EXPECT_TRUE(document.windowFiled);
    EXPECT_FALSE(document.windowDirty);
    EXPECT_EQ(StoredFile(document), "/d/pic.TLM");
    EXPECT_EQ(window.titles.back(), "pic.TLM - Typloom");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, ReopeningKeepsWidthRowsAndTrailingSpaces) {
    Document& drawn = MakeDocument({"ab. ", "....", ".  x"});
    files.dialogAnswers.push_back("/d/art.tlm");
    ASSERT_EQ(DocumentSave(drawn), 0u);
    const std::string saved = files.Text("/d/art.tlm");
    // Three rows of four columns, each with a carriage return and line feed: 3 x 6 = 18 bytes.
    ASSERT_EQ(saved.size(), 3u * 6u);

    // Opening replaces the document, so `drawn` must not be used from here on; theDocument is read
    // again instead.
    ASSERT_EQ(DocumentOpen("/d/art.tlm"), 0u);
    Document& opened = *theDocument;
    // The cells that were empty come back as spaces, since the file has no way to tell the two
    // apart.
    EXPECT_EQ(Rows(opened.now.back), (std::vector<std::string>{"ab  ", "    ", "   x"}));
    EXPECT_EQ(opened.last.back.data, opened.now.back.data);
    EXPECT_TRUE(opened.windowFiled);
    EXPECT_FALSE(opened.windowDirty);
    EXPECT_EQ(StoredFile(opened), "/d/art.tlm");
    EXPECT_EQ(window.titles.back(), "art.tlm - Typloom");

    // Saving it again writes the very same bytes.
    ASSERT_EQ(DocumentSave(opened), 0u);
    EXPECT_EQ(files.Text("/d/art.tlm"), saved);
}

// Whatever Typloom saved, opening and saving it again gives back the same bytes: pages of any
// size and any characters but the line ends, in both line-end forms. Plain text files wrap at
// the preferred width, so those pages stay within it.
TEST_F(DocFilesTest, OpeningAndSavingASavedFileGivesItsBytesBack) {
    // The fixed seed makes each run use the same pages, so a failing round number can be
    // reproduced.
    std::mt19937 random(11);
    // Holds no carriage return or line feed, which would change the row count on reading. The '.'
    // is turned into an empty cell by PageFromRows, so it is one more way to get a blank.
    const std::string characters = " \t.ab#\\|\xE9\x80\xFF";
    for (int round = 0; round < 400; ++round) {
        // The divisors 2, 3, 5 and 7 share no factor, so file kind, line-end form, wide pages and
        // tall pages meet in varied combinations. Most rounds stay within 12 columns and 6 rows to
        // keep the run short.
        const bool ownFile = round % 2 == 0;
        const bool lineFeeds = round % 3 == 0;
        const int maxWidth = ownFile ? 500 : preferences.defaultWidth;
        const int width = 1 + static_cast<int>(random() % (round % 5 == 0 ? maxWidth : 12));
        const int height = 1 + static_cast<int>(random() % (round % 7 == 0 ? 300 : 6));
        std::vector<std::string> rows(height);
        for (std::string& row : rows)
            for (int col = 0; col < width; ++col) {
                // Mostly blank rows and runs of spaces, where a lost or an added row would hide.
                const bool blank = random() % 3 != 0;
                row += blank ? '.' : characters[random() % characters.size()];
            }
        const std::string path = ownFile ? "/d/round.tlm" : "/d/round.txt";
        // Opening a tiny file with the wanted line break sets both the path and the line-end form
        // on the document. The page is then swapped in below, so Save needs no dialog and writes
        // that form.
        files.Put(path, lineFeeds ? "x\n" : "x\r\n");
        ASSERT_EQ(DocumentOpen(path), 0u);
        theDocument->now.back = PageFromRows(rows);
        ASSERT_EQ(DocumentSave(*theDocument), 0u);
        const std::string saved = files.Text(path);
        // Exact size of full-width rows: 6 rows of 12 columns take 6 x 14 = 84 bytes with CR LF
        // and 6 x 13 = 78 with line feeds alone.
        ASSERT_EQ(saved.size(), static_cast<size_t>(height) * (width + (lineFeeds ? 1 : 2)));

        // The second open must recover the size from the bytes alone: the width from the padded
        // rows, the height from the line breaks, with no extra row for the final one.
        ASSERT_EQ(DocumentOpen(path), 0u) << round;
        EXPECT_EQ(theDocument->now.back.width, width) << round;
        EXPECT_EQ(theDocument->now.back.height, height) << round;
        ASSERT_EQ(DocumentSave(*theDocument), 0u);
        ASSERT_EQ(files.Text(path), saved) << "round " << round;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A line break at the very end ends the last line; the text's blank lines before it stay rows.
TEST_F(DocFilesTest, FinalLineBreakEndsTheLastLineAndBeginsNone) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // In "ab\r\n\r\n" the first break ends "ab" and the second ends a blank row, giving two rows.
    // A lone "\r\n" ends one blank row, which is still one column wide.
    const Case cases[] = {
        {"ab\r\ncd\r\n", {"ab", "cd"}},
        {"ab\ncd\n", {"ab", "cd"}},
        {"ab\rcd\r", {"ab", "cd"}},
        {"ab\r\ncd", {"ab", "cd"}},
        {"ab\r\n\r\n", {"ab", "  "}},
        {"ab\n\n", {"ab", "  "}},
        {"\r\nab\r\n\r\ncd\r\n", {"  ", "ab", "  ", "cd"}},
        {"\r\n", {" "}},
    };
    for (const Case& c : cases) {
        // The same path is rewritten in each pass. The document from the pass before has no
        // changes, so it closes without a question.
        Document& document = Open("/d/end.txt", c.text);
        EXPECT_EQ(Rows(document.now.back), c.rows) << c.text;
    }
}

TEST_F(DocFilesTest, OwnFilesWrapAtFiveHundredOthersAtThePreferredWidth) {
    const std::string line(600, 'x');
    struct Case {
        const char* path;
        int16_t width;
        int16_t height;
    };
    // 600 characters without a space wrap to 500 + 100, two rows, in an own file. At 74 columns
    // eight full rows take 592 and the last 8 need a ninth. A path without an extension counts as
    // plain text.
    const Case cases[] = {{"/d/long.TLM", 500, 2},
                          {"/d/long.tlm", 500, 2},
                          {"/d/long.TXT", 74, 9},
                          {"/d/long", 74, 9}};
    for (const Case& c : cases) {
        Document& document = Open(c.path, line);
        EXPECT_EQ(document.now.back.width, c.width) << c.path;
        EXPECT_EQ(document.now.back.height, c.height) << c.path;
    }
}

// A width of 0 is treated as 1, so wrapping still moves forward and each character gets a row.
TEST_F(DocFilesTest, PreferredWidthOfZeroStillWrapsAtOneColumn) {
    preferences.defaultWidth = 0;
    Document& document = Open("/d/a.txt", "abc");
    EXPECT_EQ(Rows(document.now.back), (std::vector<std::string>{"a", "b", "c"}));
}

// Shorter lines are padded with spaces to the widest one, here five columns, because a page is a
// rectangle.
TEST_F(DocFilesTest, WidthIsTheWidestLine) {
    Document& document = Open("/d/a.txt", "ab\r\nabcde\r\nc");
    EXPECT_EQ(Rows(document.now.back), (std::vector<std::string>{"ab   ", "abcde", "c    "}));
}

// No text still gives a page of one by one, and its cell holds a space, unlike the 0 cells of a
// new document.
TEST_F(DocFilesTest, EmptyFileGivesOneBlankCell) {
    Document& document = Open("/d/empty.tlm", "");
    EXPECT_EQ(Rows(document.now.back), std::vector<std::string>{" "});
}

// Two breaks end two blank rows; with no text to measure, the width falls back to one column.
TEST_F(DocFilesTest, FileOfOnlyLineBreaksIsOneColumnWide) {
    Document& document = Open("/d/breaks.txt", "\r\n\r\n");
    EXPECT_EQ(Rows(document.now.back), (std::vector<std::string>{" ", " "}));
}

TEST_F(DocFilesTest, BytesArriveUnchangedExceptEmptyCellsAndLineBreaks) {
    // Tabs and lone line feeds are characters; a carriage return ends the line.
    Document& document = Open("/d/odd.txt", std::string("a\tb\nc\rd\xE9\x7F", 9));
    // The carriage return splits the text into "a\tb\nc", five cells including the tab and the
    // line feed, and three cells that are padded with two spaces.
    EXPECT_EQ(Rows(document.now.back), (std::vector<std::string>{"a\tb\nc", "d\xE9\x7F  "}));
}

TEST_F(DocFilesTest, BinaryFileOpensAsCharactersWithoutEmptyCells) {
    std::string binary;
    // All 256 byte values three times over, 768 bytes, so zeros, both line ends and the upper half
    // are covered.
    for (int round = 0; round < 3; ++round)
        for (int code = 0; code < 256; ++code) binary += static_cast<char>(code);
    Document& document = Open("/d/program.bin", binary);
    const Page& back = document.now.back;
    EXPECT_GT(back.height, 1);
    EXPECT_LE(back.width, 74);
    // A 0 in the page would mean an empty cell, so zero bytes from the file have to be stored as
    // something else.
    for (uint8_t cell : back.data) EXPECT_NE(cell, 0);
    // The highest byte value must survive. Cells are unsigned, so it compares equal to 255 here.
    EXPECT_NE(std::find(back.data.begin(), back.data.end(), 0xFF), back.data.end());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, FailedReadsSayWhyOnceAndKeepTheOpenDocument) {
    Document& before = MakeDocument({"keep"});
    files.folders.insert("/d/folder");
    files.unreadable.insert("/d/secret.txt");
    files.Put("/d/secret.txt", "x");
    struct Case {
        const char* path;
        Error error;
    };
    const Case cases[] = {
        {"/d/missing.txt", ENOENT}, {"/d/folder", EISDIR}, {"/d/secret.txt", EACCES}};
    for (const Case& c : cases) {
        // Cleared in each pass so that the count below proves one message per failed open.
        messages.shown.clear();
        EXPECT_EQ(DocumentOpen(c.path), c.error) << c.path;
        ASSERT_EQ(messages.shown.size(), 1u) << c.path;
        EXPECT_EQ(messages.shown[0].text, std::strerror(static_cast<int>(c.error)));
        EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
        // Compares the address as well as the rows: the very same document stays open and is not
        // closed and rebuilt.
        EXPECT_EQ(theDocument.get(), &before);
        EXPECT_EQ(Rows(before.now.back), std::vector<std::string>{"keep"});
    }
    EXPECT_TRUE(window.questions.empty());
}

TEST_F(DocFilesTest, FileOfMoreRowsThanAPageHoldsIsRefusedBeforeTheOldDocumentCloses) {
    Document& before = MakeDocument({"keep"});
    // Marks the document as changed, so closing it would ask. That no question is recorded below
    // shows that the refusal comes before any attempt to close.
    ASSERT_EQ(DocBeginAction(before), 0u);
    std::string breaks;
    for (int i = 0; i <= maxFileRows; ++i) breaks += "\r\n"; // one line more than allowed
    files.Put("/d/tall.txt", breaks);
    // EFBIG is returned both for too many rows and for too many bytes, so the message text is what
    // tells the two refusals apart.
    EXPECT_EQ(DocumentOpen("/d/tall.txt"), static_cast<Error>(EFBIG));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("/d/tall.txt\n"), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find("32766 rows"), std::string::npos);
    EXPECT_TRUE(window.questions.empty()) << "nothing to ask about: the file is not opened";
    EXPECT_EQ(theDocument.get(), &before);
    EXPECT_TRUE(before.windowDirty);
}

TEST_F(DocFilesTest, FileOfExactlyTheMostRowsOpens) {
    std::string breaks;
    // Exactly as many breaks as rows allowed. The last one ends the final row and begins none, so
    // the page lands on the limit and not one past it.
    for (int i = 0; i < maxFileRows; ++i) breaks += "\r\n";
    Document& document = Open("/d/tall.txt", breaks);
    EXPECT_EQ(document.now.back.height, maxFileRows);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, TextThatWrapsPastTheMostRowsIsRefusedNotCut) {
    // Few line breaks, but wrapped at 74 columns the words need more rows than a page holds.
    std::string words;
    // A row of 74 columns fits eight of these words (8 x 8 characters and 7 spaces make 71; a
    // ninth would need 80). With nine words for each allowed row, 294894 words need 36862 rows.
    // Their 2359152 visible characters would fit in 32766 full rows of 74, so it is the wrapping
    // at words that makes the text too long.
    for (int i = 0; i < maxFileRows * 9; ++i) words += "word1234 ";
    files.Put("/d/words.txt", words);
    EXPECT_EQ(DocumentOpen("/d/words.txt"), static_cast<Error>(EFBIG));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("32766 rows"), std::string::npos);
    // No document was open before, and a refused open must not leave a half-built one behind.
    EXPECT_FALSE(theDocument);
}

TEST_F(DocFilesTest, FileLargerThanTheReadLimitIsRefusedWithItsName) {
    Document& before = MakeDocument({"keep"});
    // Marks the path as over the read limit without having to store that much text.
    files.huge.insert("/d/huge.tlm");
    EXPECT_EQ(DocumentOpen("/d/huge.tlm"), static_cast<Error>(EFBIG));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].text,
        "/d/huge.tlm\nThis file is too large to open: Typloom reads files of at most 256 MB.");
    EXPECT_EQ(theDocument.get(), &before);
}

TEST_F(DocFilesTest, LongRunsOfSpacesDoNotMakeAFileTooLarge) {
    // Spaces never start a row, so three megabytes of them still fit in two rows.
    const std::string text = "ab" + std::string(3 << 20, ' ') + "\r\ncd";
    Document& document = Open("/d/spaces.txt", text);
    EXPECT_EQ(Rows(document.now.back),
              (std::vector<std::string>{"ab" + std::string(72, ' '), "cd" + std::string(72, ' ')}));
}

// A row holds at most the wrap width of bytes and its line break, apart from the spaces that
// run on past its end: a file with more bytes than that besides spaces is refused while it is
// read, with the message of a text that wraps to too many rows; one with as many still opens,
// however many spaces it holds.
TEST_F(DocFilesTest, FileWithMoreBytesThanTheMostRowsHoldIsRefusedWhileItIsRead) {
    // A narrow width keeps the texts small: a full row is 10 characters and its line break 2.
    preferences.defaultWidth = 10;
    const std::string full = "0123456789";
    // The most rows, the last without its line break.
    auto rows = [&](const std::string& pad) {
        std::string text;
        // The padding sits between the full row and its break, so it runs past the wrap width and
        // must not count toward the limit.
        for (int row = 0; row < maxFileRows - 1; ++row) text += full + pad + "\r\n";
        return text + full;
    };
    struct Case {
        const char* name;
        std::string text;
        bool opens;
    };
    // Without the padding the most rows hold 32766 x 12 = 393192 bytes, which the third case
    // reaches exactly. The last case adds an "x" after the final break, which begins a row too
    // many and makes 393193.
    const Case cases[] = {
        {"every row full", rows(""), true},
        {"every row full, and spaces past its end", rows(std::string(300, ' ')), true},
        {"every row full and ended, and spaces past its end", rows(std::string(300, ' ')) + "\r\n",
         true},
        {"one row more", rows(std::string(300, ' ')) + "\r\nx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the document of the pass before, so that finding one open afterwards proves this
        // pass opened it.
        theDocument.reset();
        messages.shown.clear();
        // Counts reads that were broken off early. A text that fits must be read to its end, and
        // one that does not must be given up during reading.
        files.stoppedReads = 0;
        files.Put("/d/full.txt", c.text);
        const Error error = DocumentOpen("/d/full.txt");
        if (c.opens) {
            EXPECT_EQ(error, 0u);
            ASSERT_TRUE(theDocument);
            EXPECT_EQ(theDocument->now.back.height, maxFileRows);
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(files.stoppedReads, 0);
        } else {
            EXPECT_EQ(error, static_cast<Error>(EFBIG));
            EXPECT_EQ(files.stoppedReads, 1) << "refused before the wrap";
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text,
                      "/d/full.txt\nThis file is too long to open: a document can hold at most "
                      "32766 rows.");
        }
    }
}

// A word as wide as the wrap width after a leading space needs a row more than the measure
// counts; the rows after it used to be cut.
TEST_F(DocFilesTest, WrappedLinkLinesKeepEveryLineAfterThem) {
    std::string link = "https://example.com/";
    link.resize(74, 'a');
    link = " " + link;
    const std::string text = link + " one\r\n" + link + " two\r\nBest regards,\r\nBob\r\n";
    Document& document = Open("/d/mail.txt", text);
    const std::vector<std::string> rows = Rows(document.now.back);
    // The lines below index from the end, so fewer than two rows would read out of range. The
    // total row count is left open, since what matters is that the last lines survive.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2].substr(0, 14), "Best regards, ");
    // The link makes the page 74 columns wide, so three letters are followed by 71 spaces.
    EXPECT_EQ(rows.back(), "Bob" + std::string(71, ' '));
    EXPECT_EQ(document.last.back.data, document.now.back.data);
    EXPECT_TRUE(messages.shown.empty());
}

// Every byte that shows (all but spaces, empty cells and line ends) of any file reaches the page,
// in order, at any wrap width.
TEST_F(DocFilesTest, OpeningKeepsEveryVisibleByteInOrder) {
    // These bytes are left out on both sides of the comparison: wrapping may drop or add spaces,
    // zero bytes are replaced, and line ends are a break or a character depending on the file.
    auto blank = [](uint8_t byte) {
        return byte == 0 || byte == ' ' || byte == '\r' || byte == '\n';
    };
    std::mt19937 random(7);
    // Texts rich in what moves line breaks: spaces, both line ends and long words.
    std::string alphabet = "  \r\n\nab";
    // Appended on its own, because a zero inside the literal would end the string there.
    alphabet += '\0';
    alphabet += "\t\xFFz";
    for (int round = 0; round < 3000; ++round) {
        // From 1 to 80 columns, so that words longer than the row are common.
        preferences.defaultWidth = static_cast<int16_t>(1 + random() % 80);
        const size_t length = random() % 400;
        const bool anyByte = round % 4 == 0;
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            text +=
                anyByte ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
            // Now and then puts in up to 199 letters without a space, which a plain text file
            // cannot fit in one row at these widths and must split.
            if (random() % 50 == 0) text += std::string(random() % 200, 'w');
        }
        // Without a carriage return the line feeds end the lines.
        if (round % 4 == 1) std::erase(text, '\r');
        // Built after the carriage returns are erased, from the text just as it will be stored.
        std::string expected;
        for (char byte : text)
            if (!blank(static_cast<uint8_t>(byte))) expected += byte;

        // One round in eight uses an own file, which wraps at 500 columns whatever the preferred
        // width is.
        const std::string path = round % 8 == 3 ? "/d/any.TLM" : "/d/any.txt";
        files.Put(path, text);
        ASSERT_EQ(DocumentOpen(path), 0u) << round;
        const Page& back = theDocument->now.back;
        std::string shown;
        for (uint8_t cell : back.data)
            if (!blank(cell)) shown += static_cast<char>(cell);
        // Comparing the joined strings catches lost, doubled and reordered bytes alike. The page
        // is printed on failure because the position of the breaks is usually what explains it.
        ASSERT_EQ(shown, expected)
            << "round " << round << ", width " << preferences.defaultWidth << "\n"
            << PagePicture(back);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, LineFeedFilesReadLineByLineAndSaveTheirLineEndsAgain) {
    Document& document = Open("/d/unix.txt", "ab\ncde\n");
    EXPECT_EQ(Rows(document.now.back), (std::vector<std::string>{"ab ", "cde"}));
    // A file with line feeds and no carriage return sets this flag, and Save reads it to choose
    // the line end. The saved rows are padded, so "ab" gains a space.
    EXPECT_TRUE(document.lineFeedFile);
    ASSERT_EQ(DocumentSave(document), 0u);
    EXPECT_EQ(files.Text("/d/unix.txt"), "ab \ncde\n");

    // Save As keeps the document's line ends.
    files.dialogAnswers.push_back("/d/copy.txt");
    ASSERT_EQ(DocumentSaveAsDialog(document), 0u);
    EXPECT_EQ(files.Text("/d/copy.txt"), "ab \ncde\n");
}

TEST_F(DocFilesTest, LineEndsOfCarriageReturnFilesAndNewDocumentsStayCrLf) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
        const char* saved;
    };
    // Saving gives each row a CR LF, also where the file had lone carriage returns or no final
    // break. In the second case the line feed stays inside a three-cell row, so "c" is padded to
    // three as well.
    const Case cases[] = {
        {"ab\r\ncd", {"ab", "cd"}, "ab\r\ncd\r\n"},
        // With any carriage return in the file a lone line feed is a character.
        {"a\nb\rc", {"a\nb", "c  "}, "a\nb\r\nc  \r\n"},
        {"ab\rcd", {"ab", "cd"}, "ab\r\ncd\r\n"},
    };
    for (const Case& c : cases) {
        Document& document = Open("/d/dos.txt", c.text);
        EXPECT_EQ(Rows(document.now.back), c.rows) << c.text;
        EXPECT_FALSE(document.lineFeedFile);
        ASSERT_EQ(DocumentSave(document), 0u);
        EXPECT_EQ(files.Text("/d/dos.txt"), c.saved);
    }
    Document& fresh = MakeDocument({"x."});
    // A new document has read no file to take line ends from, so it starts out with CR LF.
    EXPECT_FALSE(fresh.lineFeedFile);
    files.dialogAnswers.push_back("/d/new.txt");
    ASSERT_EQ(DocumentSave(fresh), 0u);
    EXPECT_EQ(files.Text("/d/new.txt"), "x \r\n");
}

TEST_F(DocFilesTest, LineFeedFileKeepsCellsThatHoldLineEndBytes) {
    Document& document = Open("/d/unix.txt", "ab\ncd\n");
    // Cells may hold line-end bytes, and Save writes them as they are beside the real breaks:
    // "\rb" and its line feed, then "c\n" and its line feed.
    document.now.back.At(0, 0) = '\r';
    document.now.back.At(1, 1) = '\n';
    ASSERT_EQ(DocumentSave(document), 0u);
    EXPECT_EQ(files.Text("/d/unix.txt"), "\rb\nc\n\n");
}

TEST_F(DocFilesTest, PathLongerThanTheFileFieldIsRefused) {
    // 605 characters in all. The file exists, so the error can come only from the length of the
    // path.
    const std::string path = "/" + std::string(600, 'p') + ".txt";
    files.Put(path, "x");
    EXPECT_EQ(DocumentOpen(path), static_cast<Error>(ENAMETOOLONG));
    EXPECT_EQ(messages.shown.size(), 1u);
    // Refused before the disk is touched: a cut path could name a different file.
    EXPECT_EQ(files.reads, 0);
}

TEST_F(DocFilesTest, CancelInTheClosingQuestionKeepsEverything) {
    Document& document = MakeDocument({"x"});
    // Marks the document as changed. A clean one would close without asking and leave the queued
    // answer unused.
    ASSERT_EQ(DocBeginAction(document), 0u);
    window.answers.push_back(AlertAnswer::cancel);
    // The second argument asks for the program to quit after closing; a refused close must return
    // false and not quit.
    EXPECT_FALSE(DocumentClose(document, true));
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(window.questions[0].title, "Confirm Close");
    EXPECT_EQ(window.questions[0].text, "Save Changes to Document?");
    EXPECT_EQ(theDocument.get(), &document);
    EXPECT_TRUE(document.windowDirty);
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(window.quits, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, NoClosesWithoutWriting) {
    Document& document = MakeDocument({"x"});
    ASSERT_EQ(DocBeginAction(document), 0u);
    window.answers.push_back(AlertAnswer::no);
    EXPECT_TRUE(DocumentClose(document, true));
    EXPECT_FALSE(theDocument);
    EXPECT_EQ(files.writes, 0);
    // Closing went through with the second argument true, so one quit is recorded. The test below
    // passes false and expects none.
    EXPECT_EQ(window.quits, 1);
}

TEST_F(DocFilesTest, YesSavesAndCloses) {
    Document& document = Open("/d/a.txt", "ab");
    ASSERT_EQ(DocBeginAction(document), 0u);
    document.now.back.At(0, 0) = 'z';
    window.answers.push_back(AlertAnswer::yes);
    EXPECT_TRUE(DocumentClose(document, false));
    EXPECT_FALSE(theDocument);
    // Yes goes through the ordinary Save, so the file also gains the final line break it lacked.
    EXPECT_EQ(files.Text("/d/a.txt"), "zb\r\n");
    EXPECT_EQ(window.quits, 0);
}

TEST_F(DocFilesTest, YesThenCancelledSaveAsKeepsTheDocumentSilently) {
    Document& document = MakeDocument({"x"});
    ASSERT_EQ(DocBeginAction(document), 0u);
    window.answers.push_back(AlertAnswer::yes);
    // An empty answer is a cancelled dialog. The document is untitled, so Yes has to ask for a
    // name first, and cancelling that cancels the close as well.
    files.dialogAnswers.push_back(std::nullopt);
    EXPECT_FALSE(DocumentClose(document, true));
    EXPECT_EQ(theDocument.get(), &document);
    EXPECT_TRUE(document.windowDirty);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.quits, 0);
}

TEST_F(DocFilesTest, CleanDocumentClosesWithoutAsking) {
    Document& document = MakeDocument({"x"});
    EXPECT_TRUE(DocumentClose(document, true));
    EXPECT_TRUE(window.questions.empty());
    EXPECT_FALSE(theDocument);
    EXPECT_EQ(window.quits, 1);
}

TEST_F(DocFilesTest, NewOrOpenOverAKeptDocumentChangesNothing) {
    Document& document = MakeDocument({"x"});
    ASSERT_EQ(DocBeginAction(document), 0u);
    files.Put("/d/other.txt", "other");

    window.answers.push_back(AlertAnswer::cancel);
    Error error = 0;
    // A null result alone does not say why; the error carries userCancelled, which callers can
    // tell from a real failure.
    EXPECT_EQ(DocumentNew(error), nullptr);
    EXPECT_EQ(error, userCancelled);

    window.answers.push_back(AlertAnswer::cancel);
    EXPECT_EQ(DocumentOpen("/d/other.txt"), userCancelled);

    EXPECT_EQ(theDocument.get(), &document);
    EXPECT_EQ(Rows(document.now.back), std::vector<std::string>{"x"});
    // One title in the list means that neither attempt retitled the window.
    EXPECT_EQ(window.titles, std::vector<std::string>{"Untitled - Typloom"});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, OpenReplacesTheDocumentAfterAnsweringNo) {
    Document& document = MakeDocument({"x"});
    ASSERT_EQ(DocBeginAction(document), 0u);
    window.answers.push_back(AlertAnswer::no);
    // The answer No discards the old document, so `document` must not be used after this call.
    Document& opened = Open("/d/b.txt", "hello");
    EXPECT_EQ(Rows(opened.now.back), std::vector<std::string>{"hello"});
    EXPECT_EQ(opened.view.window, &window.view);
}

TEST_F(DocFilesTest, SaveFailureLeavesTheDocumentDirtyAndSaysSoOnce) {
    Document& document = Open("/d/a.txt", "ab");
    ASSERT_EQ(DocBeginAction(document), 0u);
    document.now.back.At(0, 0) = 'z';
    // Stays set for the rest of the test, so the save started by the closing question fails too.
    files.writeError = EACCES;
    // Text supplied with a failed write is shown in place of the system's general wording.
    files.writeText = "/d/a.txt: Permission denied";
    EXPECT_EQ(DocumentSave(document), static_cast<Error>(EACCES));
    EXPECT_TRUE(document.windowDirty);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "/d/a.txt: Permission denied");
    // A failed write must leave the old file contents whole, along with the unsaved changes in
    // memory.
    EXPECT_EQ(files.Text("/d/a.txt"), "ab");

    // Closing then asks; Yes fails again and keeps the document, with one more message.
    window.answers.push_back(AlertAnswer::yes);
    // A save that fails counts as a refusal to close; otherwise Yes would lose the drawing it was
    // meant to keep.
    EXPECT_FALSE(DocumentClose(document, true));
    EXPECT_EQ(theDocument.get(), &document);
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(DocFilesTest, SaveFailureWithoutPlatformTextShowsTheSystemText) {
    Document& document = Open("/d/a.txt", "ab");
    // With no text from the files object, the message falls back to the system's wording for the
    // error code.
    files.writeError = ENOSPC;
    EXPECT_EQ(DocumentSave(document), static_cast<Error>(ENOSPC));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::strerror(ENOSPC));
}

TEST_F(DocFilesTest, SavingOverAFileChangedSinceItWasReadAsksFirst) {
    Document& document = Open("/d/a.txt", "ab");
    ASSERT_EQ(DocBeginAction(document), 0u);
    document.now.back.At(0, 0) = 'z';
    // Changes the stored file behind the document's back, so it no longer matches what was read at
    // opening.
    files.Put("/d/a.txt", "another program's");

    messages.answers.push_back(AlertAnswer::no);
    // Declining is reported as userCancelled and writes nothing. This question comes through
    // messages, not through the window that asks about closing.
    EXPECT_EQ(DocumentSave(document), userCancelled);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::warning);
    EXPECT_EQ(messages.shown[0].buttons, AlertButtons::yesNo);
    EXPECT_EQ(messages.shown[0].text, "/d/a.txt\nThis file has changed on the disk since Typloom "
                                      "read or saved it. Replace it with this drawing?");
    EXPECT_EQ(files.Text("/d/a.txt"), "another program's");
    EXPECT_TRUE(document.windowDirty);

    messages.answers.push_back(AlertAnswer::yes);
    ASSERT_EQ(DocumentSave(document), 0u);
    EXPECT_EQ(files.Text("/d/a.txt"), "zb\r\n");
    EXPECT_FALSE(document.windowDirty);
    // Its own save is no change: the next one does not ask.
    ASSERT_EQ(DocumentSave(document), 0u);
    // Both messages are the two questions above. A save has to remember the file as it wrote it,
    // or the next save would take that for another program's change.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(DocFilesTest, FileRemovedWhileOpenIsWrittenAgainWithoutAsking) {
    Document& document = Open("/d/a.txt", "ab");
    // With the file gone there is nothing to overwrite, so Save creates it again without a
    // question.
    files.files.erase("/d/a.txt");
    ASSERT_EQ(DocumentSave(document), 0u);
    EXPECT_EQ(files.Text("/d/a.txt"), "ab\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, SaveAsOverAChangedFileAsksOnlyInTheDialog) {
    Document& document = Open("/d/a.txt", "ab");
    files.Put("/d/a.txt", "changed");
    // Choosing the changed file in the dialog counts as consent to replace it, so the check that
    // plain Save makes is not repeated.
    files.dialogAnswers.push_back("/d/a.txt");
    ASSERT_EQ(DocumentSaveAsDialog(document), 0u);
    EXPECT_EQ(files.Text("/d/a.txt"), "ab\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, SaveStampsTheFloatingPageAndKeepsItFloating) {
    Document& document = Open("/d/a.txt", "abcd");
    // A copy taken before saving, so the comparison at the end would notice a changed undo page.
    const std::vector<uint8_t> undo = document.last.back.data;
    document.now.floating = 1;
    document.now.front = PageFromRows({"XY"});
    // With the two-cell page at column 1, "abcd" becomes "aXYd": columns 1 and 2 are covered and
    // the outer two stay.
    document.now.floatCol = 1;
    document.now.floatRow = 0;
    document.now.transparency = opaque;
    ASSERT_EQ(DocumentSave(document), 0u);
    EXPECT_EQ(files.Text("/d/a.txt"), "aXYd\r\n");
    EXPECT_TRUE(document.now.floating);
    EXPECT_EQ(Rows(document.now.front), std::vector<std::string>{"XY"});
    // The stamp goes into the back page itself and not just into the written bytes, while the
    // front page goes on floating above it.
    EXPECT_EQ(Rows(document.now.back), std::vector<std::string>{"aXYd"});
    EXPECT_EQ(document.last.back.data, undo) << "the stamp is not an undo step";
}

TEST_F(DocFilesTest, SaveAsProposesTheCurrentFileAndRetitles) {
    Document& document = Open("/d/a.txt", "ab");
    files.dialogAnswers.push_back("/e/b.tlm");
    ASSERT_EQ(DocumentSaveAsDialog(document), 0u);
    EXPECT_EQ(files.saveAsProposals, std::vector<std::string>{"/d/a.txt"});
    EXPECT_EQ(files.Text("/e/b.tlm"), "ab\r\n");
    // The first file keeps its bytes, without even the final line break that saving would add, so
    // Save As wrote just the new path.
    EXPECT_EQ(files.Text("/d/a.txt"), "ab");
    EXPECT_EQ(StoredFile(document), "/e/b.tlm");
    EXPECT_EQ(window.titles.back(), "b.tlm - Typloom");
}

TEST_F(DocFilesTest, SaveAsAddsTheDefaultExtensionTxt) {
    Document& document = MakeDocument({"q"});
    // A chosen name without an extension gets ".TXT", and the stored file and the title both carry
    // the completed name.
    files.dialogAnswers.push_back("/d/name");
    ASSERT_EQ(DocumentSaveAsDialog(document), 0u);
    EXPECT_EQ(files.Text("/d/name.TXT"), "q\r\n");
    EXPECT_EQ(window.titles.back(), "name.TXT - Typloom");
}

TEST_F(DocFilesTest, CancelledDialogsReturnOneWithoutAMessage) {
    Document& document = MakeDocument({"q"});
    // No answer is queued for the dialogs in this test, which they report as a cancel. Save ends
    // the same way because the untitled document sends it to the dialog.
    EXPECT_EQ(DocumentSaveAsDialog(document), userCancelled);
    EXPECT_EQ(DocumentSave(document), userCancelled);
    EXPECT_FALSE(document.windowFiled);
    EXPECT_EQ(DocumentOpenDialog(), userCancelled);
    EXPECT_EQ(files.openDialogs, 1);
    EXPECT_EQ(theDocument.get(), &document);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DocFilesTest, OpenDialogOpensTheChosenFile) {
    files.Put("/d/c.TLM", "c");
    files.dialogAnswers.push_back("/d/c.TLM");
    ASSERT_EQ(DocumentOpenDialog(), 0u);
    ASSERT_TRUE(theDocument);
    // The dialog hands its path to the ordinary open, so the document keeps the chosen path as its
    // file.
    EXPECT_EQ(StoredFile(*theDocument), "/d/c.TLM");
}

TEST_F(DocFilesTest, WithoutAFilesPortTheCommandsFailOnce) {
    // Without a port there is nothing to read with, so the command reports EINVAL with one message
    // and does not use the null pointer.
    SetFilesPort(nullptr);
    EXPECT_EQ(DocumentOpen("/d/x.txt"), static_cast<Error>(EINVAL));
    EXPECT_EQ(messages.shown.size(), 1u);
    // The port is shared state outside this test, so it is put back for whatever runs after.
    SetFilesPort(&files);
}

} // namespace
