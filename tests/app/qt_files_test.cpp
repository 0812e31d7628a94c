/*
 * Runs the Qt files port against real files, links, pipes and dialogs, and checks the error
 * number, the message text and what is left on disk. Reads and writes go through the fixture's
 * `files` object; errors are errno values, with 0 for success. A failed read must leave the
 * caller's vector as it was, so several tests put a marker value in it first. The dialog tests go
 * through Inspect, which polls from a timer while the dialog's own event loop runs, copies what it
 * sees into a SeenDialog and cancels the dialog.
 */
#include "app/ports/qt_files.h"
#include "qt_folder_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class QtFilesTest : public QtFolderTest {
protected:
    // Passes the size along with the pointer, so a NUL inside the text is written like any other
    // byte and an empty text becomes a write of 0 bytes.
    FileStatus Write(const std::string& path, const std::string& text) {
        return files.WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
};

TEST_F(QtFilesTest, SaveWritesEveryByteAndReplacesTheOldFile) {
    const std::string path = Path("art.TLM");
    ASSERT_EQ(Write(path, "old contents\r\n").error, 0u);
    // The length 6 is needed: without it the string would end at the NUL, after two characters.
    // The six bytes are a, space, NUL, 0xFF, CR and LF, so a save that stopped at a NUL,
    // re-encoded 0xFF or changed line ends would show.
    std::string text("a \0\xFF\r\n", 6);
    ASSERT_EQ(Write(path, text).error, 0u);
    EXPECT_EQ(Contents(path), text);
    // The folder lists one name after two saves, so no temporary or backup file stays beside the
    // drawing.
    EXPECT_EQ(Entries(), QStringList{"art.TLM"});

    std::vector<uint8_t> read;
    ASSERT_EQ(files.ReadFile(path, 100, read).error, 0u);
    EXPECT_EQ(std::string(read.begin(), read.end()), text);
}

TEST_F(QtFilesTest, SaveOfAnEmptyTextMakesAnEmptyFile) {
    const std::string path = Path("empty.txt");
    ASSERT_EQ(Write(path, "").error, 0u);
    EXPECT_EQ(Contents(path), "");
}

TEST_F(QtFilesTest, SaveIntoAMissingFolderFailsAndSaysWhere) {
    const std::string path = Path("missing/art.txt");
    const FileStatus status = Write(path, "x");
    EXPECT_EQ(status.error, static_cast<Error>(ENOENT));
    EXPECT_NE(status.text.find("art.txt"), std::string::npos) << status.text;
    // The failed save must not have created the missing folder either.
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(QtFilesTest, SaveOverAFolderFailsAndLeavesItAlone) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("drawings"));
    // A file inside lets the test tell an untouched folder from one that was removed and made
    // again.
    ASSERT_EQ(Write(Path("drawings/keep.txt"), "keep").error, 0u);
    const FileStatus status = Write(Path("drawings"), "x");
    EXPECT_EQ(status.error, static_cast<Error>(EISDIR));
    EXPECT_FALSE(status.text.empty());
    EXPECT_EQ(Contents(Path("drawings/keep.txt")), "keep");
    EXPECT_EQ(Entries(), QStringList{"drawings"});
}

TEST_F(QtFilesTest, ReadFailuresSayWhy) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    // Marker bytes: both failed reads below must leave them in place.
    std::vector<uint8_t> read{1, 2, 3};
    const FileStatus missing = files.ReadFile(Path("none.txt"), 100, read);
    EXPECT_EQ(missing.error, static_cast<Error>(ENOENT));
    EXPECT_NE(missing.text.find("none.txt"), std::string::npos) << missing.text;
    EXPECT_EQ(files.ReadFile(Path("sub"), 100, read).error, static_cast<Error>(EISDIR));
    EXPECT_EQ(read, (std::vector<uint8_t>{1, 2, 3})) << "a failed read leaves the buffer";
}

TEST_F(QtFilesTest, FileLargerThanTheLimitIsNotRead) {
    const std::string path = Path("big.txt");
    ASSERT_EQ(Write(path, std::string(200000, 'b')).error, 0u);
    std::vector<uint8_t> read;
    // The limit is inclusive. A file of 200000 bytes fails with EFBIG under a limit of 199999 and
    // is read whole under 200000.
    EXPECT_EQ(files.ReadFile(path, 199999, read).error, static_cast<Error>(EFBIG));
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(files.ReadFile(path, 200000, read).error, 0u);
    EXPECT_EQ(read.size(), 200000u);
}

// A named pipe, a device or a socket is refused at once, by name: reading one could wait for
// a writer forever or never end.
TEST_F(QtFilesTest, FilesThatAreNotRegularAreRefusedWithoutWaiting) {
    const std::string fifo = Path("pipe");
    // Nobody opens the other end, so a plain blocking open for reading would wait for a writer.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = Path("socket");
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. The strict comparison leaves room for the closing NUL,
    // which the copy below includes through size() + 1.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // bind() is what creates the socket's node in the folder; it needs no listen() to be found
    // there by name.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::string path;
        const char* kind;
    };
    const Case cases[] = {{fifo, "a named pipe"},
                          {"/dev/null", "a device"},
                          {"/dev/zero", "a device"},
                          {socketPath, "a socket"}};
    // A blocking open would hang here; the alarm ends the run instead.
    alarm(20);
    for (const Case& c : cases) {
        std::vector<uint8_t> read{1};
        const FileStatus status = files.ReadFile(c.path, 100000, read);
        EXPECT_EQ(status.error, static_cast<Error>(EINVAL)) << c.path;
        // The message is the path, a line break and a sentence naming the kind of node, compared
        // in full because users read it.
        EXPECT_EQ(status.text, c.path + "\nCould not open the file: this is " + c.kind +
                                   ", and Typloom only reads and writes regular files.");
        EXPECT_EQ(read, std::vector<uint8_t>{1});
    }
    // Cancels the pending alarm; left running, its signal would end the process during some later
    // test.
    alarm(0);
    close(socketFd);
}

// Saving would put a plain file in the place of the node; it is refused and the node stays.
TEST_F(QtFilesTest, SavingOverANamedPipeIsRefusedAndKeepsThePipe) {
    const std::string fifo = Path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const FileStatus status = Write(fifo, "x");
    EXPECT_EQ(status.error, static_cast<Error>(EINVAL));
    EXPECT_EQ(status.text, fifo + "\nCould not save the file: this is a named pipe, and Typloom "
                                  "only reads and writes regular files.");
    struct stat info {};
    // lstat reports on the name itself, so a regular file put in the pipe's place would be seen.
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Entries(), QStringList{"pipe"});
}

TEST_F(QtFilesTest, ALinkToAFileIsReadAndSavedThroughAndStaysALink) {
    const std::string target = Path("target.txt");
    const std::string link = Path("link.txt");
    ASSERT_EQ(Write(target, "old").error, 0u);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    std::vector<uint8_t> read;
    ASSERT_EQ(files.ReadFile(link, 100, read).error, 0u);
    EXPECT_EQ(read, (std::vector<uint8_t>{'o', 'l', 'd'}));
    // Saving through the link must change the target's bytes. A save that renamed a new file over
    // the link's name would leave the target old and turn the link into a regular file, which the
    // checks below would catch.
    ASSERT_EQ(Write(link, "new").error, 0u);
    EXPECT_EQ(Contents(target), "new");
    struct stat info {};
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Entries(), (QStringList{"link.txt", "target.txt"}));
}

TEST_F(QtFilesTest, NamesWithLineBreaksAndControlsWork) {
    const std::string path = Path("two\nlines\t.txt");
    ASSERT_EQ(Write(path, "x").error, 0u);
    std::vector<uint8_t> read;
    ASSERT_EQ(files.ReadFile(path, 100, read).error, 0u);
    EXPECT_EQ(read, std::vector<uint8_t>{'x'});
}

// A name whose bytes are not UTF-8 reaches the program with U+FFFD in their place.
TEST_F(QtFilesTest, UndecodableNameIsExplained) {
    std::vector<uint8_t> read;
    const std::string path = Path("caf\xEF\xBF\xBD.txt");
    const FileStatus status = files.ReadFile(path, 100, read);
    EXPECT_EQ(status.error, static_cast<Error>(ENOENT));
    EXPECT_NE(status.text.find("its name is not valid UTF-8"), std::string::npos) << status.text;
    // An equally missing file with an ordinary name gets just the system's error text, so the
    // remark about UTF-8 is tied to the replacement character in the name.
    EXPECT_EQ(files.ReadFile(Path("plain.txt"), 100, read).text,
              Path("plain.txt") + "\nCould not open the file: " + std::strerror(ENOENT) + ".");
}

// A watched read shows the bytes read so far, a piece at a time, and stops where the watch
// says: what was read so far is dropped, and the rest of the file never read.
TEST_F(QtFilesTest, AWatchedReadShowsEachPieceAndStopsWhereTheWatchSays) {
    const std::string path = Path("long.txt");
    // 5 MiB and 3 bytes, so the file does not end on a 1 MiB boundary and the last piece is a
    // short one.
    std::string text((5 << 20) + 3, ' ');
    // The letters repeat every 26 bytes, which does not divide 1 MiB, so a piece stored one or
    // more MiB out of place would not match.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    ASSERT_EQ(Write(path, text).error, 0u);

    std::vector<size_t> seen;
    // The watch gets the start of everything read so far and the total size, not the newest piece
    // alone. Returning false, here from 2 MiB on, stops the read.
    auto watch = [&](const uint8_t* bytes, size_t size) {
        EXPECT_EQ(std::memcmp(bytes, text.data(), size), 0) << size;
        seen.push_back(size);
        return size < (2u << 20);
    };
    std::vector<uint8_t> read{7};
    const FileStatus stopped = files.ReadWatched(path, text.size(), read, watch);
    EXPECT_EQ(stopped.error, static_cast<Error>(ECANCELED));
    // A stop asked for by the watch has an error number but no text, so there is nothing to show
    // the user.
    EXPECT_TRUE(stopped.text.empty());
    EXPECT_EQ(read, std::vector<uint8_t>{7});
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.back(), 2u << 20);
    // The total before the stopping call was under 2 MiB and a piece is at most 1 MiB, so the
    // total at the stop cannot pass 3 MiB.
    EXPECT_LE(seen.back(), 3u << 20) << "read on past the piece the watch stopped";

    seen.clear();
    ASSERT_EQ(files
                  .ReadWatched(path, text.size(), read,
                               [&](const uint8_t*, size_t size) {
                                   seen.push_back(size);
                                   return true;
                               })
                  .error,
              0u);
    EXPECT_EQ(std::string(read.begin(), read.end()), text);
    // Pieces of at most 1 MiB need at least six calls for 5 MiB and 3 bytes.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen.back(), text.size());
    for (size_t i = 1; i < seen.size(); ++i) {
        // The total grows strictly: the watch is not called again without new bytes.
        EXPECT_GT(seen[i], seen[i - 1]);
        EXPECT_LE(seen[i] - seen[i - 1], 1u << 20);
    }
}

// Such files give their size as 0 and are made as they are read.
TEST_F(QtFilesTest, FileOfTheSystemWithoutASizeIsReadToItsEnd) {
    std::vector<uint8_t> read;
    ASSERT_EQ(files.ReadFile("/proc/self/status", 1 << 20, read).error, 0u);
    const std::string text(read.begin(), read.end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u) << text;
    EXPECT_NE(text.find("\nVmRSS:"), std::string::npos);
    // The limit must count the bytes as they arrive, because the size the file reports is 0 and
    // would pass any limit.
    EXPECT_EQ(files.ReadFile("/proc/self/status", 10, read).error, static_cast<Error>(EFBIG));
}

TEST_F(QtFilesTest, EmptyFileReadsAsNoBytes) {
    const std::string path = Path("empty.tlm");
    ASSERT_EQ(Write(path, "").error, 0u);
    // Unlike a failed read, a successful read of an empty file must clear what the vector held.
    std::vector<uint8_t> read{7};
    ASSERT_EQ(files.ReadFile(path, 100, read).error, 0u);
    EXPECT_TRUE(read.empty());
}

TEST_F(QtFilesTest, NamesOutsideAsciiSurviveTheRoundTrip) {
    const std::string path = Path("caf\xC3\xA9.txt");
    ASSERT_EQ(Write(path, "x").error, 0u);
    std::vector<uint8_t> read;
    ASSERT_EQ(files.ReadFile(path, 100, read).error, 0u);
    EXPECT_EQ(read, std::vector<uint8_t>{'x'});
}

TEST(QtFilesFilters, FiltersMatchEitherCaseAndAllFiles) {
    EXPECT_EQ(QtFiles::NameFilters(), (QStringList{"Typloom Files (*.TLM *.tlm)",
                                                   "Text Files (*.TXT *.txt)", "All Files (*)"}));
}

// What a file dialog looked like once it was open; it is then cancelled.
struct SeenDialog {
    // Stays false when no dialog appeared. Tests assert it first, because some defaults below,
    // such as AcceptOpen, equal the values they expect.
    bool seen = false;
    QString title;
    bool hasOwner = false;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList shownFilters;
    QString chosenFilter;
    QString defaultSuffix;
    bool confirmsOverwrite = false;
    QStringList selected;
};

// Runs `show` with a watcher that records the dialog and cancels it.
template <typename Show> SeenDialog Inspect(Show show) {
    // The timer's callback and this function both hold the record. `show` blocks in the dialog's
    // event loop, and the callback fills the record from inside that loop.
    auto seen = std::make_shared<SeenDialog>();
    QTimer watcher;
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [seen, &watcher] {
        // The cast gives null until a file dialog is the active modal widget; the tick then
        // returns and the next one tries again.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        watcher.stop();
        seen->seen = true;
        seen->title = dialog->windowTitle();
        seen->hasOwner = dialog->parentWidget() != nullptr;
        seen->mode = dialog->acceptMode();
        seen->fileMode = dialog->fileMode();
        // Finds the type list by its object name inside Qt's own dialog; without such a child
        // shownFilters stays empty.
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i) seen->shownFilters << types->itemText(i);
        seen->chosenFilter = dialog->selectedNameFilter();
        seen->defaultSuffix = dialog->defaultSuffix();
        // Qt's option is a negative, so it is turned round here.
        seen->confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen->selected = dialog->selectedFiles();
        dialog->reject();
    });
    watcher.start();
    EXPECT_FALSE(show().has_value()); // cancelled
    return *seen;
}

// The names as the dialog lists them, without the patterns that NameFilters() gives in brackets.
const QStringList shownFilters{"Typloom Files", "Text Files", "All Files"};

TEST_F(QtFilesTest, OpenDialogShowsTheFiltersByNameAndWantsAnExistingFile) {
    QWidget owner;
    files.SetOwner(&owner);
    const SeenDialog seen = Inspect([this] { return files.OpenDialog(); });
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Open");
    // The open dialog has no parent even though an owner was set; the Save As dialog does have
    // one.
    EXPECT_FALSE(seen.hasOwner);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.shownFilters, shownFilters);
    EXPECT_EQ(seen.chosenFilter, shownFilters.first());
}

TEST_F(QtFilesTest, SaveAsDialogProposesTheFileAndAddsTheDefaultExtension) {
    QWidget owner;
    files.SetOwner(&owner);
    const std::string proposed = Path("art.TLM");
    // The proposed name ends in TLM and the suffix passed is TXT, so the check on defaultSuffix
    // shows that it comes from the argument and not from the name.
    const SeenDialog seen = Inspect([&] { return files.SaveAsDialog(proposed, "TXT"); });
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_TRUE(seen.hasOwner);
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.shownFilters, shownFilters);
    EXPECT_EQ(seen.chosenFilter, shownFilters.first());
    EXPECT_EQ(seen.defaultSuffix, "TXT");
    EXPECT_TRUE(seen.confirmsOverwrite);
    EXPECT_EQ(seen.selected, QStringList{QString::fromStdString(proposed)});
}

} // namespace
