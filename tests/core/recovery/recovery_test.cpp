// The recovery record: its stored form read back, the untrusted bytes it refuses, its file
// names, and a document captured then restored.
#include "document/document.h"
#include "files/doc_files.h"
#include "prefs/preferences.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_record.h"

#include "document_files_fixture.h"
#include "memory_files.h"
#include "page_text.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks that a drawing survives a crash: records are stored as bytes, read back, damaged, and
// turned into documents again. Record builds a record from a path and rows of text, and Bytes
// stores it, so the format tests can work on plain byte vectors. The document tests take the
// longer way through Open or DocumentNew, RecoveryCapture, RecoveryRestore and DocumentSave, with
// in-memory files to compare against. They share theDocument, the one open document, so a
// reference to it must not be used once it has been reset or replaced.
RecoveryRecord Record(const std::string& file, const std::vector<std::string>& rows) {
    RecoveryRecord record;
    record.file = file;
    // Larger than 32 bits can hold, so a time cut short on its way through the bytes would not
    // compare equal.
    record.changedAt = 1'797'000'000'123;
    // A '.' in the rows is an empty cell, stored as 0: the row "x." ends a record with the bytes
    // 'x', 0.
    record.page = PageFromRows(rows);
    return record;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failed write the
// test goes on with whatever the vector holds.
std::vector<uint8_t> Bytes(const RecoveryRecord& record) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(RecoveryToBytes(record, bytes), 0u);
    return bytes;
}

// The last record sits on two limits at once: a path of 511 bytes and a page 500 columns wide are
// the largest that are accepted. The second has no path, as an untitled drawing has.
TEST(RecoveryRecord, ReadsBackWhatWasWritten) {
    RecoveryRecord stamped = Record("/home/ann/cat drawing.TLM", {"/\\_/\\", "(o.o)", ".>^<."});
    // The last stamp field is negative, so its sign has to survive the eight stored bytes as well.
    stamped.fileStamp = FileStamp{true, 2049, 1234567, 42, -5};
    stamped.lineFeedFile = true;
    for (const RecoveryRecord& written :
         {stamped, Record("", {"."}), Record(std::string(511, 'p'), {std::string(500, '#')})}) {
        const std::vector<uint8_t> bytes = Bytes(written);
        RecoveryRecord read;
        ASSERT_TRUE(RecoveryFromBytes(bytes.data(), bytes.size(), read)) << written.file;
        EXPECT_EQ(read.file, written.file);
        EXPECT_EQ(read.fileStamp, written.fileStamp) << written.file;
        EXPECT_EQ(read.changedAt, written.changedAt);
        EXPECT_EQ(read.lineFeedFile, written.lineFeedFile);
        EXPECT_EQ(read.page.width, written.page.width);
        EXPECT_EQ(PageRows(read.page), PageRows(written.page));
    }
}

// Pins the stored form byte by byte: magic at 0, version at 8, path length at 10, time at 12,
// flags at 20, four stamp fields of 8 bytes from 22 to 53, then path, width, height and cells. The
// digits within a value differ, so a swapped byte order shows.
TEST(RecoveryRecord, LayoutIsLittleEndianWithTheCellsLast) {
    RecoveryRecord record = Record("a", {"x."});
    record.changedAt = 0x0102030405060708;
    record.fileStamp = FileStamp{true, 0x11, 0x2122, 0x31, 0x4142434445464748};
    const std::vector<uint8_t> expected = {
        'T',  'L',  'M',  'R',  'E',  'C',  'O', 'V', 3,    0,    1, 0,    8,
        7,    6,    5,    4,    3,    2,    1,   2,   0, // flags: the stamp is known
        0x11, 0,    0,    0,    0,    0,    0,   0,   0x22, 0x21, 0, 0,    0,
        0,    0,    0,    0x31, 0,    0,    0,   0,   0,    0,    0, 0x48, 0x47,
        0x46, 0x45, 0x44, 0x43, 0x42, 0x41, 'a', 2,   0,    1,    0, 'x',  0};
    EXPECT_EQ(Bytes(record), expected);
    record.lineFeedFile = true;
    // Line feeds are flag 1 and a known stamp is flag 2, so both together store 3.
    EXPECT_EQ(Bytes(record)[20], 3);
    // A stamp that is not known is stored as zeros, whatever its fields hold.
    record.fileStamp.known = false;
    // The fields still hold 0x11 and the rest here. They must not reach the bytes, because the
    // reader refuses a stamp that is not zero when its flag is clear.
    const std::vector<uint8_t> unknown = Bytes(record);
    EXPECT_EQ(unknown[20], 1);
    EXPECT_EQ(std::vector<uint8_t>(unknown.begin() + 22, unknown.begin() + 54),
              std::vector<uint8_t>(32, 0));
}

// What a copy of the program before the file stamp leaves after a crash is still offered.
TEST(RecoveryRecord, ReadsTheFormWithoutTheFileStamp) {
    // Version 2 has the same first 22 bytes, but the path follows the flags directly: 'a' stands
    // at 22, where version 3 starts the stamp. Flag 1 already meant line feeds.
    const std::vector<uint8_t> earlier = {'T', 'L', 'M', 'R', 'E', 'C', 'O', 'V', 2, 0,
                                          1,   0,   8,   7,   6,   5,   4,   3,   2, 1,
                                          1,   0,   'a', 2,   0,   1,   0,   'x', 0};
    RecoveryRecord read;
    ASSERT_TRUE(RecoveryFromBytes(earlier.data(), earlier.size(), read));
    EXPECT_EQ(read.file, "a");
    EXPECT_FALSE(read.fileStamp.known);
    EXPECT_EQ(read.changedAt, 0x0102030405060708);
    EXPECT_TRUE(read.lineFeedFile);
    EXPECT_EQ(PageRows(read.page), std::vector<std::string>{"x."});
    // Written again, it takes today's form.
    EXPECT_EQ(Bytes(read)[8], 3);
    // The stamp's flag did not exist then.
    std::vector<uint8_t> flagged = earlier;
    // Flag 2 is valid only from version 3 on, so the set of known flags depends on the version.
    flagged[20] = 2;
    EXPECT_FALSE(RecoveryFromBytes(flagged.data(), flagged.size(), read));
}

TEST(RecoveryRecord, RefusesDamagedBytesAndLeavesTheRecordAlone) {
    // The whole record is 72 bytes: 68 up to the cells, then 2 x 2 cells. Changing the path or the
    // rows here moves the offsets that the damages below rely on.
    const std::vector<uint8_t> good = Bytes(Record("/tmp/a.txt", {"ab", "cd"}));
    // Offsets: path length at 10, flags at 20, stamp at 22, path at 54 (10 bytes), width at 64,
    // height at 66, cells at 68.
    struct Damage {
        // Printed when a case fails, since the loop below gives no other hint which damage was
        // accepted.
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header cut short", [](auto& b) { b.resize(21); }},
        {"stamp cut short", [](auto& b) { b.resize(53); }},
        {"other magic", [](auto& b) { b[0] = 'X'; }},
        {"later version", [](auto& b) { b[8] = 4; }},
        {"the first version", [](auto& b) { b[8] = 1; }},
        {"unknown flags", [](auto& b) { b[21] = 0x80; }},
        {"the flag after the stamp's", [](auto& b) { b[20] = 4; }},
        {"stamp bytes without the stamp's flag", [](auto& b) { b[30] = 1; }},
        {"path longer than the bytes", [](auto& b) { b[10] = 200; }},
        {"path longer than a document holds",
         [](auto& b) {
             // Little-endian 0x0200 is 512, one more than the longest path that reads back.
             b[10] = 0;
             b[11] = 2;
         }},
        {"0 byte in the path", [](auto& b) { b[56] = 0; }},
        {"no page size", [](auto& b) { b.resize(65); }},
        {"width 0", [](auto& b) { b[64] = 0; }},
        {"width 501",
         [](auto& b) {
             // 0x01F5 is 501, one column more than the widest page that reads back.
             b[64] = 0xF5;
             b[65] = 1;
         }},
        {"negative width", [](auto& b) { b[65] = 0x80; }},
        {"height 0", [](auto& b) { b[66] = 0; }},
        {"negative height", [](auto& b) { b[67] = 0xFF; }},
        {"a cell missing", [](auto& b) { b.pop_back(); }},
        {"a byte too many", [](auto& b) { b.push_back('e'); }},
        {"height claims more than the cells", [](auto& b) { b[66] = 3; }},
        // Read as the earlier form, the stamp's bytes are a path and a page that do not fit.
        {"today's bytes under the earlier version", [](auto& b) { b[8] = 2; }},
    };
    for (const Damage& damage : damages) {
        // Each damage starts from a new copy, so a refusal comes from that one change and not from
        // an earlier one.
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        // Filled beforehand, so a reader that stored the path or the page before finding the
        // damage would be caught.
        RecoveryRecord record = Record("kept", {"k"});
        EXPECT_FALSE(RecoveryFromBytes(bytes.data(), bytes.size(), record)) << damage.what;
        EXPECT_EQ(record.file, "kept") << damage.what;
        EXPECT_EQ(PageRows(record.page), std::vector<std::string>{"k"}) << damage.what;
    }
    RecoveryRecord record;
    // No bytes at all may come as a null pointer with size 0, which must be refused without being
    // read.
    EXPECT_FALSE(RecoveryFromBytes(nullptr, 0, record));
}

TEST(RecoveryRecord, TheLargestRecordIsTheLimitOfWhatIsRead) {
    RecoveryRecord largest = Record(std::string(511, 'p'), {"a"});
    // With the longest path this gives 54 + 511 + 4 + 500 x 32767 = 16384069 bytes, which
    // recoveryLargestRecord has to equal. If the limit were lower, a record that can be written
    // could not be read.
    PageNew(largest.page, 500, INT16_MAX);
    const std::vector<uint8_t> bytes = Bytes(largest);
    EXPECT_EQ(bytes.size(), recoveryLargestRecord);
    RecoveryRecord read;
    EXPECT_TRUE(RecoveryFromBytes(bytes.data(), bytes.size(), read));
}

TEST(RecoveryRecord, WritesOnlyWhatCanBeReadBack) {
    std::vector<uint8_t> bytes;
    // One byte past the 511 that the read-back test stores.
    EXPECT_NE(RecoveryToBytes(Record(std::string(512, 'p'), {"a"}), bytes), 0u);
    RecoveryRecord empty;
    EXPECT_NE(RecoveryToBytes(empty, bytes), 0u);
    RecoveryRecord uneven = Record("", {"ab"});
    // The page still claims 2 x 1 cells but holds one. Written like that, the record would be
    // refused on reading as a cell short.
    uneven.page.data.pop_back();
    EXPECT_NE(RecoveryToBytes(uneven, bytes), 0u);
}

// The name is built from two numbers, and changing either one alone gives another name, so copies
// running at the same time do not share a file.
TEST(RecoveryRecord, FileNamesAreOnePerRunningCopy) {
    EXPECT_EQ(RecoveryFileName(4242, 1797000000123), "recovery-4242-1797000000123.tlmr");
    EXPECT_NE(RecoveryFileName(4242, 1), RecoveryFileName(4243, 1));
    EXPECT_NE(RecoveryFileName(4242, 1), RecoveryFileName(4242, 2));
    EXPECT_TRUE(IsRecoveryFileName(RecoveryFileName(1, 2)));
    // The match covers the whole name: both numbers must be there as digits, with nothing before
    // the prefix or after the ending. Lock files and damaged records lie under similar names and
    // must not be taken for records.
    for (const char* name : {"recovery-1-2.tlmr.lock", "recovery-1-2.tlmr.damaged",
                             "recovery-.tlmr", "recovery-1-.tlmr", "recovery-12.tlmr",
                             "recovery-a-2.tlmr", "xrecovery-1-2.tlmr", "recovery-1-2.tlm"})
        EXPECT_FALSE(IsRecoveryFileName(name)) << name;
}

// A record may name any file, and Save writes there: the question shows all of its path.
TEST(RecoveryRecord, QuestionNamesTheDocumentByItsWholePathAndTheTime) {
    const std::string named =
        RecoveryQuestion(Record("/home/ann/cat.TLM", {"a"}), "on 21 December 2026 at 03:50");
    EXPECT_NE(named.find("\"/home/ann/cat.TLM\""), std::string::npos) << named;
    EXPECT_NE(named.find("on 21 December 2026 at 03:50"), std::string::npos) << named;
    EXPECT_NE(named.find("Restore"), std::string::npos) << named;
    // An empty path marks a drawing that was never saved, so the question needs a word in place of
    // the name.
    EXPECT_NE(RecoveryQuestion(Record("", {"a"}), "x").find("untitled"), std::string::npos);
}

class DocumentRecoveryTest : public DocumentFilesTest {};

TEST_F(DocumentRecoveryTest, CaptureStampsTheFloatingPageAndLeavesTheDocumentAlone) {
    Document& document = Open("/w/cat.txt", "abc\r\ndef\r\n\r\n");
    document.now.floating = 1;
    // Placed at column 1, row 1, the three rows cover rows 1 to 3, while the drawing ends at row
    // 2.
    document.now.front = PageFromRows({"XY", "Z.", "QQ"});
    document.now.floatCol = 1;
    document.now.floatRow = 1;
    // Empty front cells let the drawing show through: the '.' after Z keeps the space under it,
    // which gives " Z ". The added row has nothing under it, so its first cell stays empty in
    // ".QQ".
    document.now.transparency = nullTransparent;
    RecoveryRecord record;
    ASSERT_EQ(RecoveryCapture(document, 77, record), 0u);
    EXPECT_EQ(record.file, "/w/cat.txt");
    EXPECT_EQ(record.fileStamp, document.fileStamp);
    EXPECT_EQ(record.changedAt, 77);
    // The front page reaches a row below the drawing, which grows to hold it.
    EXPECT_EQ(PageRows(record.page), (std::vector<std::string>{"abc", "dXY", " Z ", ".QQ"}));
    // The merge happens in the record alone. The open page keeps its three rows and the front page
    // still floats, so capturing while someone works changes nothing on screen.
    EXPECT_EQ(PageRows(document.now.back), (std::vector<std::string>{"abc", "def", "   "}));
    EXPECT_EQ(document.now.floating, 1);
}

TEST_F(DocumentRecoveryTest, CaptureOfAnUntitledDocumentHasNoPath) {
    Error error = 0;
    Document* document = DocumentNew(error);
    ASSERT_TRUE(document);
    // A path left in the buffer does not make the document a filed one. Capture must not store it,
    // or a later Save would write over that file.
    std::strcpy(document->file.data(), "/left/over.txt");
    RecoveryRecord record;
    ASSERT_EQ(RecoveryCapture(*document, 1, record), 0u);
    EXPECT_EQ(record.file, "");
    EXPECT_FALSE(record.fileStamp.known);
    EXPECT_EQ(record.page.width, preferences.defaultWidth);
}

TEST_F(DocumentRecoveryTest, RestoreGivesAChangedDocumentUnderItsOriginalName) {
    // A document without unsaved changes is replaced without a question.
    Open("/w/other.txt", "other\r\n");
    const RecoveryRecord record = Record("/w/cat drawing.TLM", {"/\\_/\\", "(o-o)", ".>^<."});
    ASSERT_EQ(RecoveryRestore(record), 0u);
    ASSERT_TRUE(theDocument);
    Document& document = *theDocument;
    EXPECT_EQ(window.titles.back(), "cat drawing.TLM - Typloom");
    // The drawing exists only in the record so far, so the document counts as changed until it is
    // saved.
    EXPECT_TRUE(document.windowDirty);
    EXPECT_TRUE(document.windowFiled);
    EXPECT_STREQ(document.file.data(), "/w/cat drawing.TLM");
    // Empty cells stay empty.
    EXPECT_EQ(PageRows(document.now.back), PageRows(record.page));
    // The last state gets the same drawing, so nothing of other.txt remains in it.
    EXPECT_EQ(PageRows(document.last.back), PageRows(record.page));
    // Saving writes the drawing to the original file.
    ASSERT_EQ(DocumentSave(document), 0u);
    // Empty cells become spaces in the file, also at the end of a row: ".>^<." is written as " >^<
    // ". Rows end in CR LF because the record does not have lineFeedFile set.
    EXPECT_EQ(files.Text("/w/cat drawing.TLM"), "/\\_/\\\r\n(o-o)\r\n >^< \r\n");
    EXPECT_FALSE(document.windowDirty);
}

TEST_F(DocumentRecoveryTest, AFileOfLineFeedsComesBackSavingLineFeeds) {
    Document& document = Open("/w/unix.txt", "one\ntwo\n");
    ASSERT_TRUE(document.lineFeedFile);
    RecoveryRecord captured;
    ASSERT_EQ(RecoveryCapture(document, 5, captured), 0u);
    std::vector<uint8_t> bytes = Bytes(captured);
    RecoveryRecord read;
    ASSERT_TRUE(RecoveryFromBytes(bytes.data(), bytes.size(), read));
    // Drops the document, so the line feed setting can come only from the bytes. The reference
    // taken above dangles from here on.
    theDocument.reset();
    ASSERT_EQ(RecoveryRestore(read), 0u);
    ASSERT_EQ(DocumentSave(*theDocument), 0u);
    EXPECT_EQ(files.Text("/w/unix.txt"), "one\ntwo\n");
}

// After a crash, another program changes the file, or the record names a file it was not made
// from: Save asks first, as it would have without the crash.
TEST_F(DocumentRecoveryTest, SaveAfterARestoreAsksWhenTheFileIsNotAsTheRecordSawIt) {
    struct Case {
        // what labels failures, meanwhile changes the disk or the record between crash and
        // restore, and asks tells whether Save must put a question first.
        const char* what;
        std::function<void(RecoveryRecord&)> meanwhile;
        bool asks;
    };
    const Case cases[] = {
        {"the file as it was", [](RecoveryRecord&) {}, false},
        {"another program changed the file",
         [this](RecoveryRecord&) { files.Put("/w/cat.txt", "theirs\r\n"); }, true},
        {"the record names another file",
         [this](RecoveryRecord& record) {
             files.Put("/w/other.txt", "theirs\r\n");
             // The record keeps the stamp of cat.txt, which does not match the file it now names.
             record.file = "/w/other.txt";
         },
         true},
        {"a record of the earlier form, which kept no stamp",
         [](RecoveryRecord& record) { record.fileStamp = {}; }, true},
        {"no stamp, and no file there any more",
         [this](RecoveryRecord& record) {
             // An unknown stamp asks when a file is there, as in the case before. With the file
             // gone there is nothing to overwrite, so Save goes ahead.
             record.fileStamp = {};
             files.files.erase("/w/cat.txt");
         },
         false},
    };
    for (const Case& each : cases) {
        // Removes the files that earlier cases changed or added.
        files.files.clear();
        Document& document = Open("/w/cat.txt", "ab\r\n");
        // Turns "ab" into "Xb", so the restored drawing can be told from the file first opened.
        // Writing a cell directly does not mark the document, hence the next line.
        document.now.back.At(0, 0) = 'X';
        document.windowDirty = true;
        RecoveryRecord captured;
        ASSERT_EQ(RecoveryCapture(document, 5, captured), 0u);
        EXPECT_TRUE(captured.fileStamp.known) << each.what;
        std::vector<uint8_t> bytes = Bytes(captured);
        RecoveryRecord record;
        ASSERT_TRUE(RecoveryFromBytes(bytes.data(), bytes.size(), record));
        theDocument.reset();
        // Runs after the record was read and before the restore, so the stamp describes the file
        // as it was at capture.
        each.meanwhile(record);
        const std::string file = record.file;
        // Taken after the change, so it holds the other program's text where there is one. A
        // refused Save must leave exactly that.
        const std::string before = files.Text(file);
        ASSERT_EQ(RecoveryRestore(record), 0u) << each.what;

        messages.shown.clear();
        // Queued for every case, also where no question is expected; an unused answer is cleared
        // at the end so that it cannot serve the next case.
        messages.answers.push_back(AlertAnswer::no);
        DocumentSave(*theDocument);
        if (each.asks) {
            ASSERT_EQ(messages.shown.size(), 1u) << each.what;
            EXPECT_NE(messages.shown[0].text.find("changed on the disk"), std::string::npos)
                << each.what;
            EXPECT_EQ(files.Text(file), before) << each.what;
            EXPECT_TRUE(theDocument->windowDirty) << each.what;
        } else {
            EXPECT_TRUE(messages.shown.empty()) << each.what;
            // rfind from position 0 matches only at the start of the text, so this checks the
            // first row and leaves open what follows it.
            EXPECT_EQ(files.Text(file).rfind("Xb\r\n", 0), 0u) << each.what;
        }
        messages.answers.clear();
        // A refused Save leaves unsaved changes behind, and the next case must not start on top of
        // them.
        theDocument.reset();
    }
}

TEST_F(DocumentRecoveryTest, RestoreOfAnUntitledDrawingAsksForANameOnSave) {
    ASSERT_EQ(RecoveryRestore(Record("", {"ab"})), 0u);
    Document& document = *theDocument;
    EXPECT_EQ(window.titles.back(), "Untitled - Typloom");
    EXPECT_TRUE(document.windowDirty);
    EXPECT_FALSE(document.windowFiled);
    // Without a path Save has to propose a name. No name is chosen here, so it ends as cancelled.
    EXPECT_EQ(DocumentSave(document), userCancelled);
    EXPECT_EQ(files.saveAsProposals.size(), 1u);
}

// The question comes before anything is replaced, so cancelling keeps the very same document
// object and its path.
TEST_F(DocumentRecoveryTest, RestoreAsksBeforeReplacingUnsavedChanges) {
    Document& open = Open("/w/other.txt", "other\r\n");
    open.windowDirty = true;
    window.answers.push_back(AlertAnswer::cancel);
    EXPECT_EQ(RecoveryRestore(Record("/w/cat.txt", {"a"})), userCancelled);
    ASSERT_EQ(window.questions.size(), 1u);
    EXPECT_EQ(theDocument.get(), &open);
    EXPECT_STREQ(theDocument->file.data(), "/w/other.txt");
}

} // namespace
