// Recovery after a crash: the record kept while a document has unsaved changes, driven by real
// input on the canvas, and the start-up offer of records that crashed copies left behind.
#include "window_events.h"
#include "window_fixture.h"

#include "files/doc_files.h"
#include "ports/files_port.h"
#include "ports/qt_document_window.h"
#include "ports/qt_files.h"
#include "recording_messages.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_keeper.h"
#include "recovery/recovery_offer.h"
#include "recovery/recovery_record.h"
#include "tools/tool.h"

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

#include <unistd.h>

namespace {

// Settling time first, then the longest wait, in milliseconds. Both lie well inside the 2000 ms
// that WaitFor allows by default, so a record that is due has time to appear.
constexpr RecoveryKeeper::Timing quick{40, 400};

// Runs the event loop until `done` holds or `ms` have passed; whether it held.
bool WaitFor(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition that came true in the last round counts even
    // when the time has run out.
    return done();
}

// The event loop for `ms`.
void Spin(int ms) {
    // The condition never holds, so WaitFor runs to its deadline while timers and posted events
    // are still served.
    WaitFor([] { return false; }, ms);
}

// Gives nothing both for a file that cannot be opened and for bytes that RecoveryFromBytes
// refuses, so a caller that polls can treat either as "not yet".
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

// Must return void for the ASSERT macros. An empty result from WriteRecoveryFile counts as
// success.
void WriteRecordFile(const QString& path, const RecoveryRecord& record) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(RecoveryToBytes(record, bytes), 0u);
    ASSERT_TRUE(WriteRecoveryFile(path, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size())))
                    .isEmpty());
}

// The time is in milliseconds since the epoch, as the keeper's own records have it. Tests about
// order pass small numbers such as 1000 and 2000, since there only their order matters.
RecoveryRecord Record(const std::string& file, const std::vector<std::string>& rows,
                      int64_t changedAt) {
    RecoveryRecord record;
    record.file = file;
    record.changedAt = changedAt;
    record.page = PageFromRows(rows);
    return record;
}

// Base of the keeper tests: a window with a canvas to draw on, and a temporary folder in which a
// RecoveryKeeper stands for one running copy of the program. Destroying the keeper stands for the
// end of that copy.
class RecoveryTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Pencil settings fixed after the base set-up, so that a stroke leaves '#' in the cells it
        // passes and the tests can compare whole rows.
        preferences.toolCharacter = '#';
        preferences.pencilAuto = 0;
        preferences.pencilParam = 1 | penOffersShape;
    }

    // Only a path below the temporary folder: nothing here creates it. The keeper tests therefore
    // start without the folder, while RecoveryOfferTest makes it before leaving records there.
    QString Folder() const { return folder.filePath("recovery"); }

    // A keeper on the test window's canvas.
    std::unique_ptr<RecoveryKeeper> Keeper() {
        auto keeper = std::make_unique<RecoveryKeeper>(Folder(), quick);
        keeper->Watch(canvas());
        return keeper;
    }

    // A member of the fixture, so it outlives any keeper made in a test body; the directory is
    // removed from disk only after those keepers have ended.
    QTemporaryDir folder;
};

TEST_F(RecoveryTest, AStrokeIsKeptSoonAfterItAndNotWhileItIsDrawn) {
    Document& document = Show({"....", "....", "...."});
    std::strcpy(document.file.data(), "/home/ann/cat.txt");
    document.windowFiled = true;
    ToolSelect(document, toolPencil);
    auto keeper = Keeper();

    // The press and the first drag leave the button down. The stroke already covers two cells by
    // the time of the wait, so there is a change that could have been written.
    Press(canvas(), CellCentre(1, 0));
    DragTo(canvas(), CellCentre(1, 1));
    // Held well past the settling time: a drag is never written.
    Spin(5 * quick.settleMs);
    EXPECT_FALSE(QFile::exists(keeper->RecordPath()));
    DragTo(canvas(), CellCentre(1, 2));
    Release(canvas(), CellCentre(1, 2));
    // Releasing the button ends the stroke, and the record follows after the settling time. It is
    // polled for because it is written from the event loop, not by Release itself.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(keeper->RecordPath()); }));

    const std::optional<RecoveryRecord> record = ReadRecordFile(keeper->RecordPath());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->file, "/home/ann/cat.txt");
    EXPECT_EQ(PageRows(record->page), (std::vector<std::string>{".#..", ".#..", ".#.."}));
    // The record's time must be that of the change. Five seconds of tolerance cover the waiting
    // and a slow machine.
    EXPECT_LE(std::abs(record->changedAt - QDateTime::currentMSecsSinceEpoch()), 5000);
    // The lock lies beside the record for as long as the keeper lives; it tells other copies that
    // the record's owner is still running.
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
    // Clearing the flag sends no event. The key is the input after which the keeper looks at the
    // document again, finds it without unsaved changes and removes the record.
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
    while (clock.elapsed() < 5000 && !QFile::exists(keeper.RecordPath())) {
        // The remainder keeps the clicks in columns 0 to 4: the eighth click has col 7 and lands
        // in column 2. Column 5 stays empty for the later change.
        Press(canvas(), CellCentre(col % 5, 0));
        Release(canvas(), CellCentre(col % 5, 0));
        ++col;
        Spin(5);
    }
    ASSERT_TRUE(QFile::exists(keeper.RecordPath()));
    Press(canvas(), CellCentre(5, 0));
    Release(canvas(), CellCentre(5, 0));
    // The record already exists, so its presence would prove nothing. Its content is read again
    // until column 5 holds the new character; a read that fails counts as not yet.
    EXPECT_TRUE(WaitFor([&] {
        const std::optional<RecoveryRecord> record = ReadRecordFile(keeper.RecordPath());
        return record && record->page.At(5, 0) == '#';
    }));
}

// Through the document's own commands: discarded on purpose, saved, or replaced by another.
TEST_F(RecoveryTest, TheRecordGoesWhenTheChangesAreDiscardedSavedOrReplaced) {
    // Takes the place of the message boxes, which would wait for a click. Each case queues its
    // answer just before the command that asks.
    RecordingMessages messages;
    QtFiles files;
    // The port keeps a pointer to this local object, so it has to be reset before the test
    // returns.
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
    // The cases share one keeper and run in order, each starting with the record of the one before
    // it gone. Otherwise the wait for a record after the stroke would be met by an old file.
    const Case cases[] = {
        {"New, not saving the changes",
         [&] {
             messages.answers.push_back(AlertAnswer::no);
             Error error = 0;
             DocumentNew(error);
         }},
        {"saved",
         [&] {
             const std::string path = saved.toStdString();
             // The document gets a name and is marked as filed, so the save goes to that path,
             // which is checked after the loop.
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
    auto keeper = Keeper();
    for (const Case& each : cases) {
        // The keeper watches the canvas rather than a document, so it follows each new document
        // shown there without being made again.
        Document& document = Show({"....", "...."});
        ToolSelect(document, toolPencil);
        Press(canvas(), CellCentre(1, 1));
        Release(canvas(), CellCentre(1, 1));
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(keeper->RecordPath()); })) << each.what;
        each.act();
        // The command came from the keyboard or a menu: input, as in the program.
        Key(canvas(), Qt::Key_Shift);
        EXPECT_TRUE(WaitFor([&] { return !QFile::exists(keeper->RecordPath()); })) << each.what;
        // The commands may replace the document, so from here it is reached through theDocument
        // and no longer through the reference taken before the command.
        ASSERT_TRUE(theDocument) << each.what;
        EXPECT_FALSE(theDocument->windowDirty) << each.what;
    }
    EXPECT_TRUE(QFile::exists(saved));
    SetFilesPort(nullptr);
}

TEST_F(RecoveryTest, AnEndWithUnsavedChangesKeepsTheRecordAndAnOrdinaryEndRemovesIt) {
    Document& document = Show({"ab"});
    document.windowDirty = true;
    // Declared outside the block because the keeper that knows the path is destroyed at the
    // block's end, and the file is checked after that.
    QString path;
    {
        auto keeper = Keeper();
        // Writes the record at once. No input has reached the canvas here, so there is no settling
        // to wait for.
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
        // Taken again from the second keeper, whose file need not have the first one's name.
        path = keeper->RecordPath();
        // UpdateNow is not called after this, so the keeper's destructor has to see for itself
        // that nothing is unsaved and remove the record.
        theDocument->windowDirty = false;
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(RecoveryTest, TwoRunningCopiesKeepTwoRecordsAndNeverOfferEachOthers) {
    Show({"ab"}).windowDirty = true;
    auto first = Keeper();
    Spin(2); // a later start time
    // Both keepers live in one process, so the start time is what makes their file names differ.
    // This one watches no canvas; UpdateNow writes its record all the same.
    auto second = std::make_unique<RecoveryKeeper>(Folder(), quick);
    EXPECT_NE(first->RecordPath(), second->RecordPath());
    first->UpdateNow();
    second->UpdateNow();
    EXPECT_TRUE(QFile::exists(first->RecordPath()));
    EXPECT_TRUE(QFile::exists(second->RecordPath()));
    int asked = 0;
    // No path is passed as this copy's own, so the locks alone keep both records from being
    // offered. A wrong offer would show twice: in the count, and in a file deleted by the discard
    // answer.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), [&](const QString&) {
        ++asked;
        return RecoveryAnswer::discard;
    }));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(QFile::exists(first->RecordPath()));
    EXPECT_TRUE(QFile::exists(second->RecordPath()));
}

// Base of the start-up tests: records are left in the folder as files, then
// OfferRecoveredDocuments runs with scripted answers. Its questions are kept in the order asked,
// so tests can check both what was offered and what became of each file.
class RecoveryOfferTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        documentWindow = std::make_unique<QtDocumentWindow>(*window);
        SetDocumentWindowPort(documentWindow.get());
        // A document is already open, so a test can tell whether an offer replaced it or left it
        // alone.
        Show({"....", "...."});
        // Writing a record needs an existing folder, and no keeper runs here that could have made
        // it.
        ASSERT_TRUE(QDir().mkpath(Folder()));
    }
    // A record as a crashed copy leaves it: no lock held.
    QString Leave(const std::string& name, const RecoveryRecord& record) {
        const QString path = QDir(Folder()).filePath(QString::fromStdString(name));
        WriteRecordFile(path, record);
        return path;
    }

    void TearDown() override {
        // Reset before the base tears down, so the port never points to a document window that is
        // about to be destroyed.
        SetDocumentWindowPort(nullptr);
        RecoveryTest::TearDown();
    }

    std::vector<QString> questions;
    // The returned function owns a copy of the list and uses up one answer for each question,
    // hence mutable. Once the list is empty it answers later, which deletes nothing, so an
    // unexpected question shows in the count of questions.
    RecoveryAsk Answer(std::vector<RecoveryAnswer> answers) {
        return [this, answers](const QString& question) mutable {
            questions.push_back(question);
            RecoveryAnswer answer = answers.empty() ? RecoveryAnswer::later : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            return answer;
        };
    }

    RecordingMessages messages;
    std::unique_ptr<QtDocumentWindow> documentWindow;
};

TEST_F(RecoveryOfferTest, YesRestoresTheDrawingAsUnsavedUnderItsName) {
    // Built in local time, since the question is checked for the local clock time of 3:50 below.
    const int64_t changedAt = QDateTime(QDate(2026, 12, 21), QTime(3, 50)).toMSecsSinceEpoch();
    const QString path =
        Leave(RecoveryFileName(99999, 5),
              Record("/home/ann/cat.TLM", {"/\\_/\\", "(o-o)", ".>^<."}, changedAt));
    EXPECT_TRUE(OfferRecoveredDocuments(Folder(), QString(), Answer({RecoveryAnswer::restore})));
    ASSERT_EQ(questions.size(), 1u);
    // The question shows the file's name in quotes without its folder, while the restored document
    // below gets the whole path back.
    EXPECT_TRUE(questions[0].contains("\"cat.TLM\"")) << questions[0].toStdString();
    // Formatted by the same locale rules instead of a fixed text, so the check holds whatever the
    // machine's language.
    EXPECT_TRUE(questions[0].contains(QLocale().toString(QTime(3, 50), QLocale::ShortFormat)))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains("2026")) << questions[0].toStdString();
    ASSERT_TRUE(theDocument);
    EXPECT_EQ(PageRows(theDocument->now.back),
              (std::vector<std::string>{"/\\_/\\", "(o-o)", ".>^<."}));
    // The drawing came from the record and not from the named file, so it counts as unsaved until
    // the user saves it.
    EXPECT_TRUE(theDocument->windowDirty);
    EXPECT_STREQ(theDocument->file.data(), "/home/ann/cat.TLM");
    EXPECT_EQ(window->windowTitle(), "cat.TLM - Typloom");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".lock"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecoveryOfferTest, NoDeletesLaterKeepsAndTheNewestIsAskedFirst) {
    const QString older = Leave(RecoveryFileName(11, 1), Record("/a/older.txt", {"o"}, 1000));
    const QString newer = Leave(RecoveryFileName(22, 2), Record("/a/newer.txt", {"n"}, 2000));
    const QString newest = Leave(RecoveryFileName(33, 3), Record("", {"u"}, 3000));
    // Kept to compare identity: without a restore, the very same document object must still be
    // open.
    Document* before = theDocument.get();
    // Two answers for three records: the newest (3000) is discarded, the next (2000) is left for
    // later, and the oldest (1000) gets the default answer, later. Nothing is restored, so the
    // result is false.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(),
                                         Answer({RecoveryAnswer::discard, RecoveryAnswer::later})));
    ASSERT_EQ(questions.size(), 3u);
    // A record with an empty file name is offered as untitled.
    EXPECT_TRUE(questions[0].contains("untitled"));
    EXPECT_TRUE(questions[1].contains("newer.txt"));
    EXPECT_TRUE(questions[2].contains("older.txt"));
    EXPECT_FALSE(QFile::exists(newest));
    EXPECT_TRUE(QFile::exists(newer));
    EXPECT_TRUE(QFile::exists(older));
    EXPECT_EQ(theDocument.get(), before);
}

TEST_F(RecoveryOfferTest, AfterARestoreTheRestWaitForTheNextStart) {
    const QString older = Leave(RecoveryFileName(11, 1), Record("/a/older.txt", {"o"}, 1000));
    const QString newer = Leave(RecoveryFileName(22, 2), Record("/a/newer.txt", {"n"}, 2000));
    EXPECT_TRUE(OfferRecoveredDocuments(Folder(), QString(), Answer({RecoveryAnswer::restore})));
    // One question shows that the offer stopped at the restore; had it gone on, the default answer
    // would have kept the older record but made the count two.
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(QFile::exists(newer));
    EXPECT_TRUE(QFile::exists(older));
    // A record that was not reached must not stay locked, or the next start could take it for one
    // in use.
    EXPECT_FALSE(QFile::exists(older + ".lock"));
    EXPECT_STREQ(theDocument->file.data(), "/a/newer.txt");
}

TEST_F(RecoveryOfferTest, ARecordStillLockedOrOfThisCopyIsNotOffered) {
    const QString held = Leave(RecoveryFileName(11, 1), Record("/a/held.txt", {"h"}, 1000));
    const QString own = Leave(RecoveryFileName(22, 2), Record("/a/own.txt", {"o"}, 2000));
    // Held by another process that is still running: this test's parent.
    QLockFile lock(held + ".lock");
    ASSERT_TRUE(lock.tryLock(0));
    // The lock names this process; rewrite it to name the parent, which runs.
    lock.unlock();
    // The parent waits for this test, so its number belongs to a running process that is not this
    // one.
    const QString parent = QString::number(getppid());
    const QString parentProgram = QFileInfo("/proc/" + parent + "/exe").symLinkTarget();
    ASSERT_FALSE(parentProgram.isEmpty());
    QFile lockFile(held + ".lock");
    // Unlocking removed the file, so this creates it anew. A lock file names the process, its
    // program and the host on separate lines; they have to fit a running process, or the lock
    // would count as stale and be taken over.
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(
        (parent + "\n" + parentProgram + "\n" + QSysInfo::machineHostName() + "\n").toUtf8());
    lockFile.close();
    // The two records are held back for different reasons: one by its lock, the other, which has
    // no lock, because its path is passed as this copy's own. The discard answer would delete
    // either if it were offered.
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
    lock.unlock();
    QFile::rename(path + ".kept", path + ".lock");
    // The number in the lock belongs to a running process, this one, yet the record must be
    // offered. Compare the two running copies above, whose locks are really held by this process.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), Answer({RecoveryAnswer::discard})));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(RecoveryOfferTest, ADamagedRecordIsPutAsideWithOneMessage) {
    // The name is one that a keeper could have used, so the file is taken for a record and its
    // content is examined.
    const QString path = QDir(Folder()).filePath(QString::fromStdString(RecoveryFileName(11, 1)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TLMRECOV\x01\x00 not a record");
    file.close();
    // A file of another name in the same folder: it must neither be moved nor cause a message.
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
    // The new ending takes the file out of the names that are looked at, so a second start is
    // silent.
    EXPECT_FALSE(OfferRecoveredDocuments(Folder(), QString(), Answer({})));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecoveryOfferTest, ANoFolderIsNothingToOffer) {
    EXPECT_FALSE(OfferRecoveredDocuments(folder.filePath("absent"), QString(), Answer({})));
    EXPECT_TRUE(questions.empty());
    // Looking for records must not create the folder as a side effect.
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
        // AskInBox blocks in the box's own event loop, so the key has to be arranged beforehand
        // and sent by a timer that fires inside that loop.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Cancel has to exist, as it gives Escape something to answer with, but stay hidden.
            // Yes must be visible, which shows that the box was really up when Cancel was looked
            // at.
            hiddenStaysHidden = box->button(QMessageBox::Cancel) &&
                                !box->button(QMessageBox::Cancel)->isVisible() &&
                                box->button(QMessageBox::Yes)->isVisible();
            // A typed letter carries its text, here "y" or "n" in lower case; Escape carries none.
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
