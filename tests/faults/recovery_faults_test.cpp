// Keeping the recovery record while the disk fails: the warning gives the system's reason, once,
// and the record written before stays whole.
#include "fault_fixture.h"

#include "app/recovery/recovery_keeper.h"
#include "recovery/recovery_record.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace {

struct RecordFault {
    const char* name;
    const char* fault; // armed in the shim
    int reason;        // the errno whose text the warning gives
};

const RecordFault recordFaults[] = {
    {"DiskFullOnWrite", "write=28", ENOSPC},
    // A full disk first takes part of a write and says nothing, then refuses the rest.
    {"DiskFullAfterShortWrites", "shortwrite=28", ENOSPC},
    {"QuotaAfterShortWrites", "shortwrite=122", EDQUOT},
    {"IoErrorOnWrite", "write=5", EIO},
    {"NoSpaceOnSync", "sync=28", ENOSPC},
};

void PrintTo(const RecordFault& fault, std::ostream* out) {
    *out << fault.name;
}

class RecordFaults : public FileFaultTest, public ::testing::WithParamInterface<RecordFault> {};

TEST_P(RecordFaults, TheWarningGivesTheSystemsReasonOnce) {
    const RecordFault& c = GetParam();
    ChangedDocument(Path("art.txt"), {"ab"});
    RecoveryKeeper keeper(folder.filePath("recovery"), RecoveryKeeper::Timing{40, 400});
    // The first record, and its lock, while the disk is well.
    keeper.UpdateNow();
    const std::string record = keeper.RecordPath().toStdString();
    const std::string before = Contents(record);
    ASSERT_NE(before, "<missing>");

    Arm(c.fault);
    theDocument->now.back.At(0, 0) = 'X';
    keeper.UpdateNow();
    theDocument->now.back.At(1, 0) = 'Y';
    keeper.UpdateNow();
    Disarm();

    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_NE(text.find(std::strerror(c.reason)), std::string::npos) << text;
    EXPECT_EQ(text.find("Unknown error"), std::string::npos) << text;
    EXPECT_NE(text.find(record), std::string::npos) << text;
    EXPECT_EQ(Contents(record), before);

    // Well again: the record catches up, and a later failure is told again.
    keeper.UpdateNow();
    const std::string after = Contents(record);
    RecoveryRecord read;
    ASSERT_TRUE(
        RecoveryFromBytes(reinterpret_cast<const uint8_t*>(after.data()), after.size(), read));
    EXPECT_EQ(read.page.At(0, 0), 'X');
    EXPECT_EQ(read.page.At(1, 0), 'Y');
    Arm(c.fault);
    theDocument->now.back.At(0, 0) = 'Z';
    keeper.UpdateNow();
    Disarm();
    EXPECT_EQ(messages.shown.size(), 2u);
    theDocument->windowDirty = false;
}

INSTANTIATE_TEST_SUITE_P(Disk, RecordFaults, ::testing::ValuesIn(recordFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
