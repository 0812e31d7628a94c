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

RecoveryRecord Record(const std::string& file, const std::vector<std::string>& rows) {
    RecoveryRecord record;
    record.file = file;
    record.changedAt = 1'797'000'000'123;
    record.page = PageFromRows(rows);
    return record;
}

std::vector<uint8_t> Bytes(const RecoveryRecord& record) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(RecoveryToBytes(record, bytes), 0u);
    return bytes;
}

TEST(RecoveryRecord, ReadsBackWhatWasWritten) {
    for (const RecoveryRecord& written :
         {Record("/home/ann/cat drawing.TLM", {"/\\_/\\", "(o.o)", ".>^<."}), Record("", {"."}),
          Record(std::string(511, 'p'), {std::string(500, '#')})}) {
        const std::vector<uint8_t> bytes = Bytes(written);
        RecoveryRecord read;
        ASSERT_TRUE(RecoveryFromBytes(bytes.data(), bytes.size(), read)) << written.file;
        EXPECT_EQ(read.file, written.file);
        EXPECT_EQ(read.changedAt, written.changedAt);
        EXPECT_EQ(read.page.width, written.page.width);
        EXPECT_EQ(PageRows(read.page), PageRows(written.page));
    }
}

TEST(RecoveryRecord, LayoutIsLittleEndianWithTheCellsLast) {
    RecoveryRecord record = Record("a", {"x."});
    record.changedAt = 0x0102030405060708;
    const std::vector<uint8_t> expected = {'T', 'L', 'M', 'R', 'E', 'C', 'O', 'V', 2, 0,
                                           1,   0,   8,   7,   6,   5,   4,   3,   2, 1,
                                           0,   0,   'a', 2,   0,   1,   0,   'x', 0};
    EXPECT_EQ(Bytes(record), expected);
    record.lineFeedFile = true;
    EXPECT_EQ(Bytes(record)[20], 1);
}

TEST(RecoveryRecord, RefusesDamagedBytesAndLeavesTheRecordAlone) {
    const std::vector<uint8_t> good = Bytes(Record("/tmp/a.txt", {"ab", "cd"}));
    // Offsets: path length at 10, flags at 20, path at 22 (10 bytes), width at 32, height at 34,
    // cells at 36.
    struct Damage {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header cut short", [](auto& b) { b.resize(21); }},
        {"other magic", [](auto& b) { b[0] = 'X'; }},
        {"later version", [](auto& b) { b[8] = 3; }},
        {"the first version", [](auto& b) { b[8] = 1; }},
        {"unknown flags", [](auto& b) { b[21] = 0x80; }},
        {"path longer than the bytes", [](auto& b) { b[10] = 200; }},
        {"path longer than a document holds",
         [](auto& b) {
             b[10] = 0;
             b[11] = 2;
         }},
        {"0 byte in the path", [](auto& b) { b[24] = 0; }},
        {"no page size", [](auto& b) { b.resize(33); }},
        {"width 0", [](auto& b) { b[32] = 0; }},
        {"width 501",
         [](auto& b) {
             b[32] = 0xF5;
             b[33] = 1;
         }},
        {"negative width", [](auto& b) { b[33] = 0x80; }},
        {"height 0", [](auto& b) { b[34] = 0; }},
        {"negative height", [](auto& b) { b[35] = 0xFF; }},
        {"a cell missing", [](auto& b) { b.pop_back(); }},
        {"a byte too many", [](auto& b) { b.push_back('e'); }},
        {"height claims more than the cells", [](auto& b) { b[34] = 3; }},
    };
    for (const Damage& damage : damages) {
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        RecoveryRecord record = Record("kept", {"k"});
        EXPECT_FALSE(RecoveryFromBytes(bytes.data(), bytes.size(), record)) << damage.what;
        EXPECT_EQ(record.file, "kept") << damage.what;
        EXPECT_EQ(PageRows(record.page), std::vector<std::string>{"k"}) << damage.what;
    }
    RecoveryRecord record;
    EXPECT_FALSE(RecoveryFromBytes(nullptr, 0, record));
}

TEST(RecoveryRecord, WritesOnlyWhatCanBeReadBack) {
    std::vector<uint8_t> bytes;
    EXPECT_NE(RecoveryToBytes(Record(std::string(512, 'p'), {"a"}), bytes), 0u);
    RecoveryRecord empty;
    EXPECT_NE(RecoveryToBytes(empty, bytes), 0u);
    RecoveryRecord uneven = Record("", {"ab"});
    uneven.page.data.pop_back();
    EXPECT_NE(RecoveryToBytes(uneven, bytes), 0u);
}

TEST(RecoveryRecord, FileNamesAreOnePerRunningCopy) {
    EXPECT_EQ(RecoveryFileName(4242, 1797000000123), "recovery-4242-1797000000123.tlmr");
    EXPECT_NE(RecoveryFileName(4242, 1), RecoveryFileName(4243, 1));
    EXPECT_NE(RecoveryFileName(4242, 1), RecoveryFileName(4242, 2));
    EXPECT_TRUE(IsRecoveryFileName(RecoveryFileName(1, 2)));
    for (const char* name : {"recovery-1-2.tlmr.lock", "recovery-1-2.tlmr.damaged",
                             "recovery-.tlmr", "recovery-1-.tlmr", "recovery-12.tlmr",
                             "recovery-a-2.tlmr", "xrecovery-1-2.tlmr", "recovery-1-2.tlm"})
        EXPECT_FALSE(IsRecoveryFileName(name)) << name;
}

TEST(RecoveryRecord, QuestionNamesTheDocumentAndTheTime) {
    const std::string named =
        RecoveryQuestion(Record("/home/ann/cat.TLM", {"a"}), "on 21 December 2026 at 03:50");
    EXPECT_NE(named.find("\"cat.TLM\""), std::string::npos) << named;
    EXPECT_EQ(named.find("/home/ann"), std::string::npos) << named;
    EXPECT_NE(named.find("on 21 December 2026 at 03:50"), std::string::npos) << named;
    EXPECT_NE(named.find("Restore"), std::string::npos) << named;
    EXPECT_NE(RecoveryQuestion(Record("", {"a"}), "x").find("untitled"), std::string::npos);
}

class DocumentRecoveryTest : public DocumentFilesTest {};

TEST_F(DocumentRecoveryTest, CaptureStampsTheFloatingPageAndLeavesTheDocumentAlone) {
    Document& document = Open("/w/cat.txt", "abc\r\ndef\r\n\r\n");
    document.now.floating = 1;
    document.now.front = PageFromRows({"XY", "Z.", "QQ"});
    document.now.floatCol = 1;
    document.now.floatRow = 1;
    document.now.transparency = nullTransparent;
    RecoveryRecord record;
    ASSERT_EQ(RecoveryCapture(document, 77, record), 0u);
    EXPECT_EQ(record.file, "/w/cat.txt");
    EXPECT_EQ(record.changedAt, 77);
    // The front page reaches a row below the drawing, which grows to hold it.
    EXPECT_EQ(PageRows(record.page), (std::vector<std::string>{"abc", "dXY", " Z ", ".QQ"}));
    EXPECT_EQ(PageRows(document.now.back), (std::vector<std::string>{"abc", "def", "   "}));
    EXPECT_EQ(document.now.floating, 1);
}

TEST_F(DocumentRecoveryTest, CaptureOfAnUntitledDocumentHasNoPath) {
    Error error = 0;
    Document* document = DocumentNew(error);
    ASSERT_TRUE(document);
    std::strcpy(document->file.data(), "/left/over.txt");
    RecoveryRecord record;
    ASSERT_EQ(RecoveryCapture(*document, 1, record), 0u);
    EXPECT_EQ(record.file, "");
    EXPECT_EQ(record.page.width, preferences.defaultWidth);
}

TEST_F(DocumentRecoveryTest, RestoreGivesAChangedDocumentUnderItsOriginalName) {
    Open("/w/other.txt", "other\r\n");
    const RecoveryRecord record = Record("/w/cat drawing.TLM", {"/\\_/\\", "(o-o)", ".>^<."});
    ASSERT_EQ(RecoveryRestore(record), 0u);
    ASSERT_TRUE(theDocument);
    Document& document = *theDocument;
    EXPECT_EQ(window.titles.back(), "cat drawing.TLM - Typloom");
    EXPECT_TRUE(document.windowDirty);
    EXPECT_TRUE(document.windowFiled);
    EXPECT_STREQ(document.file.data(), "/w/cat drawing.TLM");
    // Empty cells stay empty.
    EXPECT_EQ(PageRows(document.now.back), PageRows(record.page));
    EXPECT_EQ(PageRows(document.last.back), PageRows(record.page));
    // Saving writes the drawing to the original file.
    ASSERT_EQ(DocumentSave(document), 0u);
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
    theDocument.reset();
    ASSERT_EQ(RecoveryRestore(read), 0u);
    ASSERT_EQ(DocumentSave(*theDocument), 0u);
    EXPECT_EQ(files.Text("/w/unix.txt"), "one\ntwo\n");
}

TEST_F(DocumentRecoveryTest, RestoreOfAnUntitledDrawingAsksForANameOnSave) {
    ASSERT_EQ(RecoveryRestore(Record("", {"ab"})), 0u);
    Document& document = *theDocument;
    EXPECT_EQ(window.titles.back(), "Untitled - Typloom");
    EXPECT_TRUE(document.windowDirty);
    EXPECT_FALSE(document.windowFiled);
    EXPECT_EQ(DocumentSave(document), userCancelled);
    EXPECT_EQ(files.saveAsProposals.size(), 1u);
}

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
