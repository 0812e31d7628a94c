// Recovery after a crash: the record kept while a document has unsaved changes, driven by real
// input on the canvas, and the start-up offer of records that crashed copies left behind.
#include "window_events.h"
#include "window_fixture.h"

#include "app/ports/qt_document_window.h"
#include "app/ports/qt_files.h"
#include "app/recovery/recovery_files.h"
#include "app/recovery/recovery_keeper.h"
#include "app/recovery/recovery_offer.h"
#include "commands/commands.h"
#include "files/doc_files.h"
#include "ports/files_port.h"
#include "recording_messages.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_record.h"
#include "tools/framework/tool.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Milliseconds: a record is written 40 ms after input settles, or after 400 ms at the latest when
// it does not. Short values keep the tests fast.
constexpr RecoveryKeeper::Timing quick{40, 400};

// Runs the event loop until `done` holds or `ms` have passed; whether it held.
bool WaitFor(const std::function<bool()>& done, int ms = 2000) {
    // Events are handled in slices of at most 10 ms, so timers and input run while waiting. `done`
    // is called many times and should do nothing but look.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met during the last slice still counts.
    return done();
}

// The event loop for `ms`.
void Spin(int ms) {
    // The condition is never met, so the full time passes while events are handled.
    WaitFor([] { return false; }, ms);
}

// Empty both when the file cannot be opened and when its bytes do not form a record, so it can be
// polled from WaitFor.
std::optional<RecoveryRecord> ReadRecordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    RecoveryRecord record;
    if (!RecoveryFromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()), record))
        return std::nullopt;
    return record;
}

// A failed ASSERT leaves just this helper and the calling test goes on. WriteRecoveryFile reports
// success with an empty string.
void WriteRecordFile(const QString& path, const RecoveryRecord& record) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(RecoveryToBytes(record, bytes), 0u);
    ASSERT_TRUE(WriteRecoveryFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size())))
                    .isEmpty());
}

// `changedAt` is in milliseconds since the epoch, as the keeper writes it; small values such as
// 1000 and 2000 serve to give records an order.
RecoveryRecord Record(const std::string& file, const std::vector<std::string>& rows,
                      int64_t changedAt) {
    RecoveryRecord record;
    record.file = file;
    record.changedAt = changedAt;
    record.page = PageFromRows(rows);
    return record;
}

// The permission bits of `path` itself, links not followed; -1 when there is nothing there.
int Mode(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    // Drops the file type bits and keeps the rest: a regular file's 0100600 becomes 0600.
    return static_cast<int>(info.st_mode & 07777);
}

// Sets the process's umask while it lives.
class Umask {
public:
    // umask() sets the new mask and returns the one before, which the destructor puts back. The
    // mask belongs to the whole process, so without that later tests would run under it.
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    // A copy would restore the old mask a second time, possibly while the first object still needs
    // its own.
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t old;
};

class RecoveryTest : public WindowTest {
protected:
    // Fixes the drawing character to '#' so that the tests can compare the rows a pencil stroke
    // leaves.
    void SetUp() override {
        WindowTest::SetUp();
        preferences.toolCharacter = '#';
        preferences.pencilAuto = 0;
        preferences.pencilParam = 1 | penOffersShape;
    }

    // A folder inside the temporary one that is not created here, so in the keeper tests the
    // keeper has to make it.
    QString Folder() const { return folder.filePath("recovery"); }

    RecordingMessages messages;

    // A keeper on the test window's canvas.
    std::unique_ptr<RecoveryKeeper> Keeper() {
        auto keeper = std::make_unique<RecoveryKeeper>(Folder(), quick);
        keeper->Watch(canvas());
        return keeper;
    }

    QTemporaryDir folder;
};

TEST_F(RecoveryTest, AStrokeIsKeptSoonAfterItAndNotWhileItIsDrawn) {
    Document& document = Show({"....", "....", "...."});
    // The file need not exist; its name is just carried into the record.
    std::strcpy(document.file.data(), "/home/ann/cat.txt");
    document.windowFiled = true;
    ToolSelect(document, toolPencil);
    auto keeper = Keeper();

    Press(canvas(), CellCentre(1, 0));
    DragTo(canvas(), CellCentre(1, 1));
    // Held well past the settling time: a drag is never written.
    Spin(5 * quick.settleMs);
    // Five settling times, 200 ms, have passed with the button held, and still nothing is written.
    EXPECT_FALSE(QFile::exists(keeper->RecordPath()));
    DragTo(canvas(), CellCentre(1, 2));
    Release(canvas(), CellCentre(1, 2));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(keeper->RecordPath()); }));

    const std::optional<RecoveryRecord> record = ReadRecordFile(keeper->RecordPath());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->file, "/home/ann/cat.txt");
    // The press at row 0 and the drags to rows 1 and 2 all fall in column 1, so the record holds
    // the finished stroke and not a part of it.
    EXPECT_EQ(PageRows(record->page), (std::vector<std::string>{".#..", ".#..", ".#.."}));
    // The time of the change is the real clock's, with 5 seconds allowed for a slow machine.
    EXPECT_LE(std::abs(record->changedAt - QDateTime::currentMSecsSinceEpoch()), 5000);
    // The lock beside the record shows other copies that its writer is still running.
    EXPECT_TRUE(QFile::exists(keeper->RecordPath() + ".lock"));
    EXPECT_TRUE(QFileInfo(keeper->RecordPath()).absolutePath().startsWith(Folder()));
}

TEST_F(RecoveryTest, TheRecordGoesOnceTheDocumentIsSaved) {
    Document& document = Show({"....", "...."});
    ToolSelect(document, toolPencil);
    auto keeper = Keeper();
    Press(canvas(), CellCentre(0, 0));
    Release(canvas(), CellCentre(0, 0));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(keeper->RecordPath()); }));

    // As a save leaves it, by a key.
    document.windowDirty = false;
    // The flag was cleared directly, so this key press supplies the input that normally comes with
    // a save.
    Key(canvas(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(keeper->RecordPath()); }));
}

TEST_F(RecoveryTest, TheRecordFollowsLaterChangesAndABusySpellIsStillKept) {
    Document& document = Show({"......"});
    ToolSelect(document, toolPencil);
    // Input never pauses long enough to settle; the longest wait writes all the same.
    RecoveryKeeper keeper(Folder(), RecoveryKeeper::Timing{60'000, 300});
    keeper.Watch(canvas());
    QElapsedTimer clock;
    clock.start();
    int col = 0;
    // Strokes go to columns 0 to 4 in turn, about 5 ms apart, far below the 60 second settling
    // time. Column 5 is left free for the later change.
    while (clock.elapsed() < 5000 && !QFile::exists(keeper.RecordPath())) {
        Press(canvas(), CellCentre(col % 5, 0));
        Release(canvas(), CellCentre(col % 5, 0));
        ++col;
        Spin(5);
    }
    ASSERT_TRUE(QFile::exists(keeper.RecordPath()));
    Press(canvas(), CellCentre(5, 0));
    Release(canvas(), CellCentre(5, 0));
    // A '#' in column 5 can come only from the stroke after the first record, so the file must
    // have been written again, once more by the 300 ms limit.
    EXPECT_TRUE(WaitFor([&] {
        const std::optional<RecoveryRecord> record = ReadRecordFile(keeper.RecordPath());
        return record && record->page.At(5, 0) == '#';
    }));
}

// Through the document's own commands: discarded on purpose, saved, or replaced by another.
TEST_F(RecoveryTest, TheRecordGoesWhenTheChangesAreDiscardedSavedOrReplaced) {
    // The commands below reach the disk through the files port. It points at this local object, so
    // it has to be cleared before the test returns.
    QtFiles files;
    SetFilesPort(&files);
    const QString saved = folder.filePath("saved.txt");
    QFile other(folder.filePath("other.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("other\r\n");
    other.close();

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"New, not saving the changes",
         [&] {
             // Queued ahead: the command asks whether to save the changes, and this answer is
             // waiting for it.
             messages.answers.push_back(AlertAnswer::no);
             Error error = 0;
             DocumentNew(error);
         }},
        {"saved",
         [&] {
             const std::string path = saved.toStdString();
             // Gives the document a name, so that the save has a file to go to without a dialog.
             std::strcpy(theDocument->file.data(), path.c_str());
             theDocument->windowFiled = true;
             DocumentSave(*theDocument);
         }},
        {"Open, not saving the changes",
         [&] {
             messages.answers.push_back(AlertAnswer::no);
             DocumentOpen(folder.filePath("other.txt").toStdString());
         }},
    };
    // One keeper serves every case, so its record has to vanish and come back under the same path
    // each time.
    auto keeper = Keeper();
    for (const Case& each : cases) {
        Document& document = Show({"....", "...."});
        ToolSelect(document, toolPencil);
        Press(canvas(), CellCentre(1, 1));
        Release(canvas(), CellCentre(1, 1));
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(keeper->RecordPath()); })) << each.what;
        each.act();
        // The command came from the keyboard or a menu: input, as in the program.
        Key(canvas(), Qt::Key_Shift);
        EXPECT_TRUE(WaitFor([&] { return !QFile::exists(keeper->RecordPath()); })) << each.what;
        // New and Open replace the document, so it is looked up again through theDocument; the
        // reference taken above may no longer be good.
        ASSERT_TRUE(theDocument) << each.what;
        EXPECT_FALSE(theDocument->windowDirty) << each.what;
    }
    EXPECT_TRUE(QFile::exists(saved));
    SetFilesPort(nullptr);
}

TEST_F(RecoveryTest, AnEndWithUnsavedChangesKeepsTheRecordAndAnOrdinaryEndRemovesIt) {
    Document& document = Show({"ab"});
    document.windowDirty = true;
    QString path;
    {
        auto keeper = Keeper();
        // Writes at once, without waiting for the settling time. The keeper's destructor then runs
        // at the closing brace, and the flag it finds there decides what stays.
        keeper->UpdateNow();
        path = keeper->RecordPath();
        ASSERT_TRUE(QFile::exists(path));
    }
    EXPECT_TRUE(QFile::exists(path));
    // The lock went with its copy, so the next start may offer the record.
    EXPECT_FALSE(QFile::exists(path + ".lock"));
    {
        auto keeper = Keeper();
        keeper->UpdateNow();
        ASSERT_TRUE(QFile::exists(keeper->RecordPath()));
        path = keeper->RecordPath();
        // Cleared after the record was written and with no further update, so the removal checked
        // below is the work of the keeper's destructor.
        theDocument->windowDirty = false;
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(RecoveryTest, TwoRunningCopiesKeepTwoRecordsAndNeverOfferEachOthers) {
    Show({"ab"}).windowDirty = true;
    auto first = Keeper();
    Spin(2); // a later start time
    auto second = std::make_unique<RecoveryKeeper>(Folder(), quick);
    // Both keepers live in the same process, so the process number cannot tell their files apart;
    // the start time has to.
    EXPECT_NE(first->RecordPath(), second->RecordPath());
    first->UpdateNow();
    second->UpdateNow();
    EXPECT_TRUE(QFile::exists(first->RecordPath()));
    EXPECT_TRUE(QFile::exists(second->RecordPath()));
    int asked = 0;
    // Discard is the answer that would do harm: if a running copy's record were offered, it would
    // be deleted and the checks below would fail too.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), [&](const QString&) {
        ++asked;
        return RecoveryAnswer::discard;
    }));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QFile::exists(first->RecordPath()));
    EXPECT_TRUE(QFile::exists(second->RecordPath()));
}

// Under umask 002 (a group of one's own) files would be 0664 and folders 0775: the unsaved
// drawings readable by others, and records plantable by the group.
TEST_F(RecoveryTest, FoldersAndRecordsAreTheUsersAloneWhateverTheUmask) {
    // Stays in force to the end of the test, so the folders and files made by the test and by the
    // keeper are all created under it.
    const Umask umask(002);
    Show({"ab"}).windowDirty = true;
    struct Case {
        const char* what;
        int foundMode; // of the recovery folder before the first record; 0: not there
    };
    for (const Case& each :
         {Case{"made with the folders above it", 0}, Case{"found open to all", 0777},
          Case{"found open to its group", 0770}, Case{"found as it should be", 0700}}) {
        // The mode, in decimal, names a separate tree for each case: 0777 gives 511/state, 0 gives
        // 0/state. No case finds folders left by another.
        const QString state = folder.filePath(QString("%1/state").arg(each.foundMode));
        const QString recovery = state + "/Typloom/recovery";
        if (each.foundMode) {
            ASSERT_TRUE(QDir().mkpath(recovery));
            // chmod sets the bits exactly, while the mode mkpath gives is reduced by the umask.
            ASSERT_EQ(::chmod(QFile::encodeName(recovery).constData(), mode_t(each.foundMode)), 0);
        }
        RecoveryKeeper keeper(recovery, quick);
        keeper.UpdateNow();
        ASSERT_TRUE(QFile::exists(keeper.RecordPath())) << each.what;
        EXPECT_EQ(Mode(recovery), 0700) << each.what;
        EXPECT_EQ(Mode(keeper.RecordPath()), 0600) << each.what;
        // The folders above are checked just where the keeper made them. In the other cases mkpath
        // made them, and their modes are not the keeper's doing.
        if (!each.foundMode) {
            EXPECT_EQ(Mode(state + "/Typloom"), 0700) << each.what;
            EXPECT_EQ(Mode(state), 0700) << each.what;
        }
        // Written again over the first.
        theDocument->now.back.At(0, 0) = 'X';
        keeper.UpdateNow();
        EXPECT_EQ(ReadRecordFile(keeper.RecordPath())->page.At(0, 0), 'X') << each.what;
        // A second write may put a new file in place of the first, and that one has to be private
        // as well.
        EXPECT_EQ(Mode(keeper.RecordPath()), 0600) << each.what;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A folder that belongs to another user: as root, one given away; otherwise the root folder.
QString SomeoneElsesFolder(const QTemporaryDir& folder) {
    // The root folder belongs to root, so it is someone else's for any ordinary user. Root owns
    // it, which is why that case needs a folder given away.
    if (::geteuid() != 0) return QStringLiteral("/");
    const QString given = folder.filePath("given");
    // Any owner other than root will do. An empty string means the folder could not be prepared,
    // and the callers stop the test on it.
    if (!QDir().mkpath(given) || ::chown(QFile::encodeName(given).constData(), 65534, 65534) != 0)
        return QString();
    return given;
}

TEST_F(RecoveryTest, AFolderOfAnotherUserHoldsNoRecordAndIsSaidSoOnce) {
    const QString theirs = SomeoneElsesFolder(folder);
    ASSERT_FALSE(theirs.isEmpty());
    Show({"ab"}).windowDirty = true;
    RecoveryKeeper keeper(theirs, quick);
    keeper.UpdateNow();
    theDocument->now.back.At(0, 0) = 'X';
    // A second update with a changed drawing meets the same refusal; the single message below
    // shows that it is not reported again.
    keeper.UpdateNow();
    EXPECT_FALSE(QFileInfo::exists(keeper.RecordPath()));
    // The refusal comes before anything is created, so not even a lock file is left in the other
    // user's folder.
    EXPECT_FALSE(QFileInfo::exists(keeper.RecordPath() + ".lock"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("belongs to another user"), std::string::npos)
        << messages.shown[0].text;
    // The keeper is destroyed after this line and then finds nothing unsaved.
    theDocument->windowDirty = false;
}

class RecoveryOfferTest : public RecoveryTest {
protected:
    // The window port is needed because a restored document sets the window's title. The recovery
    // folder is made here since these tests plant records in it without a keeper.
    void SetUp() override {
        RecoveryTest::SetUp();
        documentWindow = std::make_unique<QtDocumentWindow>(*window);
        SetDocumentWindowPort(documentWindow.get());
        Show({"....", "...."});
        ASSERT_TRUE(QDir().mkpath(Folder()));
    }
    // A record as a crashed copy leaves it: no lock held.
    QString Leave(const std::string& name, const RecoveryRecord& record) {
        const QString path = QDir(Folder()).filePath(QString::fromStdString(name));
        WriteRecordFile(path, record);
        return path;
    }

    // The port is cleared before the base class tears down and before documentWindow is destroyed,
    // so it does not point at a dead object in between.
    void TearDown() override {
        SetDocumentWindowPort(nullptr);
        RecoveryTest::TearDown();
    }

    std::vector<QString> questions;
    RecoveryAsk Answer(std::vector<RecoveryAnswer> answers) {
        return [this, answers](const QString& question) mutable {
            questions.push_back(question);
            RecoveryAnswer answer = answers.empty() ? RecoveryAnswer::later : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return answer;
        };
    }

    std::unique_ptr<QtDocumentWindow> documentWindow;
};

TEST_F(RecoveryOfferTest, YesRestoresTheDrawingAsUnsavedUnderItsName) {
    // A fixed moment, whose time and year are then looked for in the question. The time is
    // formatted with the user's locale, so the test does not depend on one notation.
    const int64_t changedAt = QDateTime(QDate(2026, 12, 21), QTime(3, 50)).toMSecsSinceEpoch();
    const QString path =
        Leave(RecoveryFileName(99999, 5),
              Record("/home/ann/cat.TLM", {"/\\_/\\", "(o-o)", ".>^<."}, changedAt));
    EXPECT_TRUE(OfferRecoveredDocuments(Folder(), QString(), Answer({RecoveryAnswer::restore})));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains("\"/home/ann/cat.TLM\"")) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains(QLocale().toString(QTime(3, 50), QLocale::ShortFormat)))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains("2026")) << questions[0].toStdString();
    ASSERT_TRUE(theDocument);
    EXPECT_EQ(PageRows(theDocument->now.back),
              (std::vector<std::string>{"/\\_/\\", "(o-o)", ".>^<."}));
    // The drawing exists nowhere but in memory once its record is gone, so it has to count as
    // unsaved.
    EXPECT_TRUE(theDocument->windowDirty);
    EXPECT_STREQ(theDocument->file.data(), "/home/ann/cat.TLM");
    // The title shows the bare file name, while the document keeps the full path.
    EXPECT_EQ(window->windowTitle(), "cat.TLM - Typloom");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".lock"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecoveryOfferTest, NoDeletesLaterKeepsAndTheNewestIsAskedFirst) {
    const QString older = Leave(RecoveryFileName(11, 1), Record("/a/older.txt", {"o"}, 1000));
    const QString newer = Leave(RecoveryFileName(22, 2), Record("/a/newer.txt", {"n"}, 2000));
    // A record without a file name is announced as "untitled". It is planted last and carries the
    // latest time, 3000.
    const QString newest = Leave(RecoveryFileName(33, 3), Record("", {"u"}, 3000));
    Document* before = theDocument.get();
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(),
                                         Answer({RecoveryAnswer::discard, RecoveryAnswer::later})));
    // The records were planted oldest first and asked about newest first: 3000, 2000, 1000. The
    // two scripted answers discard the first and keep the second; the third falls back to `later`.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_TRUE(questions[0].contains("untitled"));
    EXPECT_TRUE(questions[1].contains("newer.txt"));
    EXPECT_TRUE(questions[2].contains("older.txt"));
    EXPECT_FALSE(QFile::exists(newest));
    EXPECT_TRUE(QFile::exists(newer));
    EXPECT_TRUE(QFile::exists(older));
    // With nothing restored, the open document must be the very same object and not an equal copy.
    EXPECT_EQ(theDocument.get(), before);
}

TEST_F(RecoveryOfferTest, AfterARestoreTheRestWaitForTheNextStart) {
    const QString older = Leave(RecoveryFileName(11, 1), Record("/a/older.txt", {"o"}, 1000));
    const QString newer = Leave(RecoveryFileName(22, 2), Record("/a/newer.txt", {"n"}, 2000));
    EXPECT_TRUE(OfferRecoveredDocuments(Folder(), QString(), Answer({RecoveryAnswer::restore})));
    // The first restore ends the offer, since the window can hold just one document.
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(QFile::exists(newer));
    EXPECT_TRUE(QFile::exists(older));
    // The record passed over must not stay locked, or the next start would skip it.
    EXPECT_FALSE(QFile::exists(older + ".lock"));
    EXPECT_STREQ(theDocument->file.data(), "/a/newer.txt");
}

TEST_F(RecoveryOfferTest, ARecordStillLockedOrOfThisCopyIsNotOffered) {
    const QString held = Leave(RecoveryFileName(11, 1), Record("/a/held.txt", {"h"}, 1000));
    const QString own = Leave(RecoveryFileName(22, 2), Record("/a/own.txt", {"o"}, 2000));
    // Held by another process that is still running: this test's parent.
    QLockFile lock(held + ".lock");
    // Taking and releasing the lock checks that the file can be locked here before a hand-written
    // one takes its place.
    ASSERT_TRUE(lock.tryLock(0));
    // The lock names this process; rewrite it to name the parent, which runs.
    lock.unlock();
    // A QLockFile holds the process number, the program's name and the host's name, one to a line.
    // The parent is certain to be running, so the lock counts as held and not as stale.
    const QString parent = QString::number(getppid());
    const QString parentProgram = QFileInfo("/proc/" + parent + "/exe").symLinkTarget();
    ASSERT_FALSE(parentProgram.isEmpty());
    QFile lockFile(held + ".lock");
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(
        (parent + "\n" + parentProgram + "\n" + QSysInfo::machineHostName() + "\n").toUtf8());
    lockFile.close();
    // `own` is passed as this copy's record and is skipped by its path; `held` is skipped for its
    // lock. Had either been offered, discard would have deleted it.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), own, Answer({RecoveryAnswer::discard})));
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_TRUE(QFile::exists(own));
}

TEST_F(RecoveryOfferTest, ALockLeftByAnEarlierProcessOfTheSameNumberIsTakenOver) {
    const QString path = Leave(RecoveryFileName(11, 1), Record("/a/left.txt", {"l"}, 1000));
    QLockFile lock(path + ".lock");
    ASSERT_TRUE(lock.tryLock(0));
    // As a crash leaves it: the file stays, naming this very process.
    QFile::copy(path + ".lock", path + ".kept");
    // unlock() deletes the lock file, so a copy was made first and is now moved back. The file
    // then names a running process, this one, although nobody holds the lock.
    lock.unlock();
    QFile::rename(path + ".kept", path + ".lock");
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), Answer({RecoveryAnswer::discard})));
    EXPECT_EQ(questions.size(), 1u);
    // The discard took effect, so the leftover lock did not protect the record.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(RecoveryOfferTest, ADamagedRecordIsPutAsideWithOneMessage) {
    const QString path = QDir(Folder()).filePath(QString::fromStdString(RecoveryFileName(11, 1)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TLMRECOV\x01\x00 not a record");
    file.close();
    // Not a record's name: such a file is neither offered nor renamed, whatever it holds.
    const QString other = QDir(Folder()).filePath("notes.txt");
    QFile notes(other);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), Answer({})));
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("damaged"), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find(".damaged"), std::string::npos);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + ".damaged"));
    EXPECT_TRUE(QFile::exists(other));
    // Put aside, it is not offered again.
    messages.shown.clear();
    // The new ending takes the file out of the search, so a damaged record is reported once and
    // not at every start.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), Answer({})));
    EXPECT_TRUE(messages.shown.empty());
}

// Whatever is found under a record's name is read without following a link, without waiting
// on a pipe and without reading more than a record can hold; what is not a record file is put
// aside, unread, with one message.
TEST_F(RecoveryOfferTest, WhatIsNotARegularRecordFileIsPutAsideUnreadWithOneMessage) {
    const QString elsewhere = folder.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QByteArray pipe = QFile::encodeName(elsewhere + "/pipe");
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // A valid record outside the recovery folder. Followed through a link it would read perfectly
    // well, so that case shows that the link itself is what gets refused.
    const QString goodRecord = elsewhere + "/good.tlmr";
    WriteRecordFile(goodRecord, Record("/a/good.txt", {"g"}, 1000));
    // Returns a function that plants a link to `target`. The target is copied into it, because it
    // runs later, from the loop over the cases.
    auto linkTo = [](const QByteArray& target) {
        return [target](const QByteArray& path) { return ::symlink(target, path) == 0; };
    };
    struct Case {
        const char* what;
        std::function<bool(const QByteArray& path)> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to /dev/zero", linkTo("/dev/zero"), "symbolic link"},
        {"a link to a named pipe", linkTo(pipe), "symbolic link"},
        {"a link to a good record elsewhere", linkTo(QFile::encodeName(goodRecord)),
         "symbolic link"},
        {"a link that leads nowhere", linkTo("/nowhere/at/all"), "symbolic link"},
        {"a named pipe", [](const QByteArray& path) { return ::mkfifo(path, 0600) == 0; },
         "not a regular file"},
        {"a file larger than any record",
         [](const QByteArray& path) {
             QFile file(QFile::decodeName(path));
             // Setting the size makes a file one byte over the limit without writing its content.
             return file.open(QIODevice::WriteOnly) &&
                    file.resize(qint64(recoveryLargestRecord) + 1);
         },
         "too large"},
    };
    int process = 1;
    for (const Case& each : cases) {
        // A new process number for each case gives a new name, so the files put aside earlier do
        // not get in the way.
        const QString path =
            QDir(Folder()).filePath(QString::fromStdString(RecoveryFileName(process++, 1)));
        ASSERT_TRUE(each.plant(QFile::encodeName(path))) << each.what;
        // The mode of the planted thing itself, links not followed, for comparison after the move.
        const int plantedMode = Mode(path);
        messages.shown.clear();
        questions.clear();
        EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), Answer({}))) << each.what;
        EXPECT_TRUE(questions.empty()) << each.what;
        ASSERT_EQ(messages.shown.size(), 1u) << each.what;
        EXPECT_NE(messages.shown[0].text.find(each.reason), std::string::npos)
            << each.what << ": " << messages.shown[0].text;
        // Moved as it was, a link as a link.
        EXPECT_EQ(Mode(path), -1) << each.what;
        // Equal modes show that the node was renamed as it stood and not copied or made anew.
        EXPECT_EQ(Mode(path + ".damaged"), plantedMode) << each.what;
    }
    QFileInfo zero("/dev/zero");
    EXPECT_FALSE(zero.isFile());
    // The link was moved and its target stayed where it was.
    EXPECT_TRUE(QFileInfo::exists(goodRecord));
}

TEST_F(RecoveryOfferTest, AFolderOpenToOthersIsTightenedAndItsRecordsOffered) {
    Leave(RecoveryFileName(11, 1), Record("/a/kept.txt", {"k"}, 1000));
    ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0777), 0);
    // No answers are queued, so the single question gets `later` and the record stays.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), Answer({})));
    EXPECT_EQ(Mode(Folder()), 0700);
    // Permissions that are too wide are corrected and do not stop the offer; a foreign owner does,
    // as the next test shows.
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecoveryOfferTest, AFolderOfAnotherUserIsNotOfferedFromAndSaidSoOnce) {
    const QString theirs = SomeoneElsesFolder(folder);
    ASSERT_FALSE(theirs.isEmpty());
    // Root alone can write into the folder here. For other users it is the root folder, and the
    // test then checks the refusal without a planted record.
    if (::geteuid() == 0) {
        const QString planted =
            QDir(theirs).filePath(QString::fromStdString(RecoveryFileName(1, 1)));
        WriteRecordFile(planted, Record("/root/.profile", {"p"}, 1000));
    }
    // Restore is queued, so a planted record that was offered would be opened and the call would
    // return true.
    EXPECT_FALSE(OfferRecoveredDocuments(theirs, QString(), Answer({RecoveryAnswer::restore})));
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("belongs to another user"), std::string::npos)
        << messages.shown[0].text;
}

// Save after a restore, through the menu command: it asks before replacing a file that another
// program changed after the crash, or a file the record names but was not made from.
TEST_F(RecoveryOfferTest, SaveAfterARestoreAsksBeforeReplacingAFileItDidNotRead) {
    QtFiles files;
    SetFilesPort(&files);
    auto put = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    auto contents = [](const QString& path) {
        QFile file(path);
        // A text that none of the files holds, so a vanished file cannot pass for an unchanged
        // one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QString art = folder.filePath("art.txt");
    const QString precious = folder.filePath("precious.txt");
    struct Case {
        const char* what;
        std::function<QString()> crash; // leaves a record; the file Save would write
    };
    const Case cases[] = {
        {"another program changed the file after the crash",
         [&] {
             EXPECT_TRUE(put(art, "ab\r\ncd\r\n"));
             EXPECT_EQ(DocumentOpen(art.toStdString()), 0u);
             theDocument->now.back.At(0, 0) = 'X';
             theDocument->windowDirty = true;
             {
                 // Destroyed at the closing brace with unsaved changes, the keeper leaves its
                 // record and drops its lock, which is the state a crashed copy leaves for the
                 // next start.
                 RecoveryKeeper crashed(Folder(), quick);
                 crashed.UpdateNow();
             }
             // Later in the same second, and the same size: only the stamp tells.
             EXPECT_TRUE(put(art, "AB\r\nCD\r\n"));
             return art;
         }},
        {"a record planted with another file's name",
         [&] {
             EXPECT_TRUE(put(precious, "mine\r\n"));
             // Written directly, so it carries no trace of having been made from that file; the
             // name alone must not be enough to replace it quietly.
             Leave(RecoveryFileName(11, 1), Record(precious.toStdString(), {"Xb"}, 1000));
             return precious;
         }},
    };
    for (const Case& each : cases) {
        const QString file = each.crash();
        const QByteArray theirs = contents(file);
        // A new document, so that what is saved later comes from the record and not from the one
        // left by the crash step.
        Show({"...."});
        questions.clear();
        ASSERT_TRUE(OfferRecoveredDocuments(Folder(), QString(), Answer({RecoveryAnswer::restore})))
            << each.what;
        ASSERT_EQ(questions.size(), 1u) << each.what;
        // The whole path, so that the user sees which file it is.
        EXPECT_TRUE(questions[0].contains("\"" + file + "\"")) << questions[0].toStdString();

        messages.shown.clear();
        messages.answers = {AlertAnswer::no};
        canvas().RunCommand(commandSave);
        ASSERT_EQ(messages.shown.size(), 1u) << each.what;
        EXPECT_NE(messages.shown[0].text.find("changed on the disk"), std::string::npos)
            << messages.shown[0].text;
        // Answering no has to leave both sides as they were: the file keeps its bytes and the
        // drawing its unsaved mark.
        EXPECT_EQ(contents(file), theirs) << each.what;
        EXPECT_TRUE(theDocument->windowDirty) << each.what;
        // Yes replaces it.
        messages.answers = {AlertAnswer::yes};
        canvas().RunCommand(commandSave);
        // Both cases end in the same first row. In the first, 'X' replaced the a of "ab"; in the
        // second the record holds "Xb".
        EXPECT_TRUE(contents(file).startsWith("Xb\r\n")) << each.what;
        EXPECT_FALSE(theDocument->windowDirty) << each.what;
    }
    SetFilesPort(nullptr);
}

TEST_F(RecoveryOfferTest, ANoFolderIsNothingToOffer) {
    EXPECT_FALSE(OfferRecoveredDocuments(folder.filePath("absent"), QString(), Answer({})));
    EXPECT_TRUE(questions.empty());
    // Looking for records must not create the folder.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("absent")));
}

// The real box: Yes and No answer, and Escape keeps the record for later.
TEST_F(RecoveryOfferTest, TheBoxAnswersYesNoAndEscapeAsLater) {
    struct Case {
        int key;
        RecoveryAnswer expected;
    };
    for (const Case& each :
         {Case{Qt::Key_Y, RecoveryAnswer::restore}, Case{Qt::Key_N, RecoveryAnswer::discard},
          Case{Qt::Key_Escape, RecoveryAnswer::later}}) {
        bool hiddenStaysHidden = false;
        // Fires inside the box's own event loop, while AskInBox below is still waiting. The locals
        // captured by reference are therefore alive.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Cancel exists but is hidden: it gives Escape a button to press, which a box with
            // just Yes and No would lack, and the user sees two choices.
            hiddenStaysHidden = box->button(QMessageBox::Cancel) &&
                                !box->button(QMessageBox::Cancel)->isVisible() &&
                                box->button(QMessageBox::Yes)->isVisible();
            // Carries the text a real key press would have, "y" or "n" in lower case and none for
            // Escape.
            QKeyEvent press(QEvent::KeyPress, each.key, Qt::NoModifier,
                            each.key == Qt::Key_Escape
                                ? QString()
                                : QKeySequence(each.key).toString().toLower());
            QApplication::sendEvent(box, &press);
        });
        EXPECT_EQ(AskInBox(window.get())("Restore?"), each.expected) << each.key;
        EXPECT_TRUE(hiddenStaysHidden) << each.key;
    }
}

} // namespace
