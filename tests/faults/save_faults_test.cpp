// Saving through the real files port while the disk fails at each step: the old file stays
// byte for byte, one message names the file and the reason, the document stays changed and
// nothing is left in the folder.
#include "fault_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <vector>

namespace {

struct SaveFault {
    const char* name;
    const char* fault; // armed in the shim
    int reason;        // the errno whose text the message gives
    // A new file is named straight away; only replacing an old one renames.
    bool newFileToo = true;
};

const SaveFault saveFaults[] = {
    {"FolderRefusesNewFiles", "create=13", EACCES},
    {"ReadOnlyFileSystem", "create=30", EROFS},
    {"DiskFullOnWrite", "write=28", ENOSPC},
    {"QuotaOnWrite", "write=122", EDQUOT},
    {"DiskFullAfterShortWrites", "shortwrite=28", ENOSPC},
    {"IoErrorOnWrite", "write=5", EIO},
    {"IoErrorOnSync", "sync=5", EIO},
    {"NoSpaceOnSync", "sync=28", ENOSPC},
    {"NamingTheTemporaryFileRefused", "link=13", EACCES},
    {"RenameRefused", "rename=13", EACCES, false},
    {"RenameIoError", "rename=5", EIO, false},
};

void PrintTo(const SaveFault& fault, std::ostream* out) {
    *out << fault.name;
}

class SaveFaults : public FileFaultTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaults, OldFileStaysAndTheFailureIsToldOnce) {
    const SaveFault& c = GetParam();
    const std::string path = Path("art.txt");
    const std::string old("old drawing\r\n\xFF\x01 kept\r\n", 22);
    Put(path, old);
    Document& document = ChangedDocument(path, {"new", "art"});

    Arm(c.fault);
    const Error error = DocumentSave(document);
    Disarm();

    EXPECT_NE(error, 0u);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Entries(), QStringList{"art.txt"});
    EXPECT_TRUE(document.windowDirty);
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(text.rfind(path + "\nCould not save the file: ", 0), 0u) << text;
    EXPECT_NE(text.find(std::strerror(c.reason)), std::string::npos) << text;
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);

    // With the disk well again the same document saves.
    messages.shown.clear();
    ASSERT_EQ(DocumentSave(document), 0u);
    EXPECT_EQ(Contents(path), "new\r\nart\r\n");
    EXPECT_FALSE(document.windowDirty);
    EXPECT_EQ(Entries(), QStringList{"art.txt"});
}

std::vector<SaveFault> FaultsOfNewFiles() {
    std::vector<SaveFault> faults;
    for (const SaveFault& fault : saveFaults)
        if (fault.newFileToo) faults.push_back(fault);
    return faults;
}

class NewFileFaults : public SaveFaults {};

TEST_P(NewFileFaults, NewFileIsNotMadeAtAll) {
    const SaveFault& c = GetParam();
    const std::string path = Path("fresh.txt");
    Document& document = ChangedDocument(path, {"x"});
    Arm(c.fault);
    EXPECT_NE(DocumentSave(document), 0u);
    Disarm();
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
    EXPECT_TRUE(document.windowDirty);
    EXPECT_EQ(messages.shown.size(), 1u);
}

std::string FaultName(const ::testing::TestParamInfo<SaveFault>& info) {
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults, ::testing::ValuesIn(saveFaults), FaultName);
INSTANTIATE_TEST_SUITE_P(Faults, NewFileFaults, ::testing::ValuesIn(FaultsOfNewFiles()), FaultName);

// Was skipped when run as root, since permissions do not bind the superuser; the shim refuses
// the folder's new files instead.
TEST_F(FileFaultTest, SaveIntoAReadOnlyFolderLeavesTheOldFileUntouched) {
    const std::string path = Path("art.txt");
    ASSERT_EQ(files.WriteFile(path, reinterpret_cast<const uint8_t*>("old"), 3).error, 0u);
    Arm("create=13");
    const FileStatus status = files.WriteFile(path, reinterpret_cast<const uint8_t*>("new"), 3);
    Disarm();
    EXPECT_NE(status.error, 0u);
    EXPECT_NE(status.text.find("art.txt"), std::string::npos) << status.text;
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Entries(), QStringList{"art.txt"});
}

TEST_F(FileFaultTest, SavingKeepsTheFilesPermissions) {
    const std::string path = Path("art.txt");
    Put(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(files.WriteFile(path, reinterpret_cast<const uint8_t*>("new"), 3).error, 0u);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

} // namespace
