// Opening through the real files port while reading fails, and files that are not documents.
#include "fault_fixture.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Was skipped when run as root; the shim refuses the open instead of the file's mode bits.
TEST_F(FileFaultTest, UnreadableFileIsRefused) {
    const std::string path = Path("secret.txt");
    Put(path, "x");
    std::vector<uint8_t> read{1};
    Arm("open=13");
    const FileStatus status = files.ReadFile(path, 100, read);
    Disarm();
    EXPECT_EQ(status.error, static_cast<Error>(EACCES));
    EXPECT_EQ(status.text, path + "\nCould not open the file: " + std::strerror(EACCES) + ".");
    EXPECT_EQ(read, std::vector<uint8_t>{1});
}

TEST_F(FileFaultTest, FailingReadIsToldOnceAndKeepsTheOpenDocument) {
    const std::string path = Path("art.txt");
    Put(path, "on a bad sector");
    Document& before = ChangedDocument(Path("other.txt"), {"keep"});
    Arm("read=5");
    EXPECT_EQ(DocumentOpen(path), static_cast<Error>(EIO));
    Disarm();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              path + "\nCould not open the file: " + std::strerror(EIO) + ".");
    EXPECT_EQ(theDocument.get(), &before);
    EXPECT_TRUE(window.questions.empty());
}

// Another program still writing the file: what was read is not the file, so nothing opens.
TEST_F(FileFaultTest, FileThatGrowsWhileItIsReadIsRefused) {
    const std::string path = Path("growing.txt");
    Put(path, "first part");
    Document& before = ChangedDocument(Path("other.txt"), {"keep"});
    Arm("grow=1");
    EXPECT_EQ(DocumentOpen(path), static_cast<Error>(EAGAIN));
    Disarm();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, path + "\nCould not open the file: it changed while it was "
                                             "being read. Open it again once it is complete.");
    EXPECT_EQ(theDocument.get(), &before);
    // Once the writer is done the file opens whole.
    messages.shown.clear();
    before.windowDirty = false;
    ASSERT_EQ(DocumentOpen(path), 0u);
    EXPECT_EQ(PageRows(theDocument->now.back).front().substr(0, 10), "first part");
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
