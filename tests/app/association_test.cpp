// The file-type association on the real desktop port, against temporary XDG folders: the
// files it writes, the helper programs it runs (the real ones, seen through a logging
// wrapper, or one that fails), and what the desktop's own validator says of the entry.
#include "app/ports/qt_desktop.h"
#include "base/strings.h"
#include "files/association_in_force.h"
#include "files/desktop_entry.h"
#include "files/file_association.h"

#include "recording_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Runs CheckFileMapping against QtDesktop ports built from a Setup of folders, helpers and a
// program path, then compares the files, the recorded messages and the helper log with what is
// expected. One fixture starts from empty folders and follows what a yes or a no leaves behind;
// the other builds a system-wide install and tests when the question is due. The port is a global
// pointer to an object on the stack, so it is set just before a check and cleared before that
// object goes. Recorded messages and the helper log accumulate, so counts cover the time since
// they were last empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tests change `setup` between checks. Each Check builds a new port from it, so a change takes
// effect at the next Check and not before.
class AssociationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // This only forms the name; the folder is not created here. One test relies on that by
        // putting a plain file at the same path. The space in the name shows up any step that
        // fails to keep a path together.
        data = folder.filePath("data home");
        config = folder.filePath("config home");
        // Must be set before Script is called, because the log's path is written into the text of
        // each wrapper.
        log = folder.filePath("helpers.log");
        // Wrappers that log each run and then run the real helper.
        setup.dataHome = data;
        setup.configHome = config;
        // The space and the quotes have to survive the quoting rules of the entry's Exec line,
        // which the first test reads back.
        setup.programPath = folder.filePath("my \"odd\" programs/typloom");
        // The system's folders are the test's own, empty, unless a test installs into them.
        setup.dataDirs = QStringList{folder.filePath("system data")};
        setup.configDirs = QStringList{folder.filePath("system config")};
        setup.currentDesktops = QStringList{};
        // The wrapper's file is named update-mime-database.sh, so the bare name in its body finds
        // the real program on PATH and not the wrapper itself. With exec, the real helper's exit
        // status becomes the wrapper's own.
        setup.helpers["update-mime-database"] =
            Script("update-mime-database", "exec update-mime-database \"$@\"");
        setup.helpers["xdg-mime"] = Script("xdg-mime", "exec xdg-mime \"$@\"");
    }
    void TearDown() override { SetDesktopPort(nullptr); }

    // Writes an executable shell script that appends its name and arguments to the log as one line
    // and then runs `body`. A second call with the same name replaces the script, which is how a
    // test swaps in a failing helper.
    QString Script(const QString& name, const QString& body) {
        const QString path = folder.filePath(name + ".sh");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The three-argument arg() fills the places in a single pass, so a percent sign inside one
        // value is not taken for another place. "$*" joins the arguments with spaces, so a path
        // with a space appears in the log without quotes.
        file.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >>\"%2\"\n%3\n")
                       .arg(name, log, body)
                       .toUtf8());
        // Closing flushes the text and must come before the script is run: Linux refuses to
        // execute a file that is still open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Runs the start-up check on a port made from `setup`, answering the question with `answer`.
    void Check(AlertAnswer answer) {
        QtDesktop desktop(setup);
        SetDesktopPort(&desktop);
        // Queued before the check, since the question is asked and answered inside
        // CheckFileMapping.
        messages.answers.push_back(answer);
        CheckFileMapping();
        SetDesktopPort(nullptr);
        // Drops an answer that no question used up, so it cannot answer a question in a later
        // check.
        messages.answers.clear();
    }
    // Counts by icon and text together, so an error message is not taken for the question. The
    // count runs from the last time `messages.shown` was cleared.
    size_t Questions() const {
        size_t count = 0;
        for (const auto& shown : messages.shown)
            if (shown.icon == AlertIcon::question && shown.text == StringText(406)) ++count;
        return count;
    }
    // Returns one string per run, oldest first. If no helper ran there is no log, ReadAll gives an
    // empty array, and skipping empty parts makes that an empty list and not a list with one empty
    // string.
    QStringList HelperRuns() const {
        return QString::fromUtf8(ReadAll(log)).split(u'\n', Qt::SkipEmptyParts);
    }
    QString EntryPath() const { return data + "/applications/typloom.desktop"; }
    // Undoes only the escapes of the desktop file's string values. The quoting of the Exec line
    // itself is still in the result, so a caller that wants the arguments passes it on to
    // DesktopExecArguments. A missing file, group or key gives an empty string.
    std::string EntryExec() const {
        const DesktopGroups groups = ParseDesktopEntry(ReadAll(EntryPath()).toStdString());
        const auto group = groups.find("Desktop Entry");
        if (group == groups.end() || !group->second.count("Exec")) return {};
        return DesktopUnescape(group->second.at("Exec"));
    }

    QTemporaryDir folder;
    QString data, config, log;
    QtDesktop::Setup setup;
    RecordingMessages messages;
};

TEST_F(AssociationTest, MissingIsAskedAndYesRecordsAnEntryThatTheDesktopAccepts) {
    Check(AlertAnswer::yes);
    EXPECT_EQ(Questions(), 1u);
    // One message in all means that no error followed the question.
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.back().text;
    // The list is compared in order: the type must be in the database before it is given a default
    // handler.
    EXPECT_EQ(HelperRuns(),
              (QStringList{"update-mime-database " + data + "/mime",
                           "xdg-mime default typloom.desktop application/x-typloom"}));

    // The real database now knows the type by its glob and its comment.
    EXPECT_TRUE(QFile::exists(data + "/mime/application/x-typloom.xml"));
    // A line of globs2 starts with a weight, as in 50:application/x-typloom:*.tlm, so the test
    // looks for the part after it.
    EXPECT_TRUE(ReadAll(data + "/mime/globs2").contains("application/x-typloom:*.tlm"));
    EXPECT_TRUE(ReadAll(data + "/mime/application/x-typloom.xml").contains("Typloom File"));
    EXPECT_EQ(ReadAll(data + "/icons/hicolor/scalable/apps/typloom.svg"),
              ReadAll(":/icons/typloom.svg"));
    EXPECT_TRUE(
        ReadAll(config + "/mimeapps.list").contains("application/x-typloom=typloom.desktop"));

    // The path with its spaces and quotes comes back as the one program argument.
    std::vector<std::string> arguments;
    // EntryExec has removed the string escapes; this splits what is left by the Exec quoting
    // rules. The %f stays as it is, because replacing it with a file is the launcher's work.
    ASSERT_TRUE(DesktopExecArguments(EntryExec(), arguments));
    EXPECT_EQ(arguments, (std::vector<std::string>{setup.programPath.toStdString(), "%f"}));

    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is installed by install-deps.sh";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {EntryPath()});
    ASSERT_TRUE(validate.waitForFinished(20000));
    const QString said = QString::fromUtf8(validate.readAll());
    EXPECT_EQ(validate.exitCode(), 0) << said.toStdString();
    // Looks at the text as well as the exit code. Warnings and hints are let through; only errors
    // fail the test.
    EXPECT_FALSE(said.contains("error:")) << said.toStdString();

    // The next start finds everything in place: no question, no helper program.
    messages.shown.clear();
    // A yes is waiting, so a question asked here would be recorded and would run the helpers
    // again. The log was not emptied, so two runs means none were added.
    Check(AlertAnswer::yes);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(HelperRuns().size(), 2);
}

TEST_F(AssociationTest, AStalePathIsAskedAndNoKeepsTheOldEntry) {
    Check(AlertAnswer::yes);
    const std::string before = EntryExec();
    // The recorded entry still names the former path, which makes it stale for the next check.
    setup.programPath = folder.filePath("moved/typloom");
    messages.shown.clear();
    Check(AlertAnswer::no);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(EntryExec(), before);
    // Both runs belong to the first yes; the no added none.
    EXPECT_EQ(HelperRuns().size(), 2);

    Check(AlertAnswer::yes);
    // Two, because the messages were not cleared after the no: one question from that check and
    // one from this one.
    EXPECT_EQ(Questions(), 2u);
    // Built by appending: GCC 12 at -O3 takes the quote + path + quote chain for an overlap.
    std::string exec = "\"";
    exec += setup.programPath.toStdString();
    exec += "\" %f";
    EXPECT_EQ(EntryExec(), exec);
}

TEST_F(AssociationTest, AFailingHelperIsReportedOnceAndTheCheckAsksAgainNextTime) {
    // Overwrites the script that SetUp wrote. It prints to standard error and leaves with status
    // 3, and both must appear in the message to the user.
    setup.helpers["update-mime-database"] =
        Script("update-mime-database", "echo broken >&2; exit 3");
    Check(AlertAnswer::yes);
    // The question comes first and the single error second.
    ASSERT_EQ(messages.shown.size(), 2u);
    const std::string& failure = messages.shown[1].text;
    EXPECT_EQ(messages.shown[1].icon, AlertIcon::error);
    EXPECT_NE(failure.find("update-mime-database"), std::string::npos) << failure;
    EXPECT_NE(failure.find("status 3"), std::string::npos) << failure;
    EXPECT_NE(failure.find("broken"), std::string::npos) << failure;
    // A failure of this first helper leaves no entry behind, so the next check has something to
    // ask about.
    EXPECT_FALSE(QFile::exists(EntryPath()));

    messages.shown.clear();
    Check(AlertAnswer::no);
    EXPECT_EQ(Questions(), 1u);
}

TEST_F(AssociationTest, AMissingHelperIsReportedOnce) {
    // Unlike a helper that exits with an error, this one cannot be started at all, and the message
    // has to say so.
    setup.helpers["xdg-mime"] = folder.filePath("no such program");
    Check(AlertAnswer::yes);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].text.find("could not be started"), std::string::npos)
        << messages.shown[1].text;
    // The entry is there although xdg-mime failed, whereas a failing update-mime-database leaves
    // none.
    EXPECT_TRUE(QFile::exists(EntryPath()));
}

TEST_F(AssociationTest, AFolderThatCannotBeMadeIsReportedOnce) {
    // A file where the data folder should be.
    QFile blocker(data);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Check(AlertAnswer::yes);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, AlertIcon::error);
    // The failure must stop the work before the first helper is started.
    EXPECT_TRUE(HelperRuns().isEmpty());
}

// The entry recorded for a program at an awkward path: the desktop's validator accepts it, and
// GLib's loader (which GNOME and the desktops built on GLib use) loads it and, asked to open a
// document, runs that program with the document's path as its one argument.
TEST_F(AssociationTest, EntriesForAwkwardPathsPassTheValidatorAndGLibRunsTheProgram) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is installed by install-deps.sh";
    const QString gio = QStandardPaths::findExecutable("gio");
    ASSERT_FALSE(gio.isEmpty()) << "gio (libglib2.0-bin) is installed by install-deps.sh";
    // The space matters: a launcher that split the path would hand the program two arguments.
    const QString document = folder.filePath("a drawing.tlm");
    const QString ran = folder.filePath("ran.txt");
    // Each path strains a different layer: spaces, both kinds of quote, percent signs that look
    // like field codes, backslashes, shell characters, and letters beyond ASCII as UTF-8 bytes. In
    // the last one, the n ends the hex escape before it; a letter from a to f there would be read
    // as part of it.
    const char* paths[] = {
        "/a user/My Programs/typloom",
        "/\"quoted\"/typ'loom",
        "/100%/%f%u%%/typloom",
        "/back\\slash\\\\/typloom",
        "/$(echo x)/`id`/$HOME;|&<>*?#~/typloom",
        "/\xc3\xbcn\xc3\xaf/typloom",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // The program: it notes the arguments it was given, one a line.
        setup.programPath = folder.path() + QString::fromUtf8(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(setup.programPath).absolutePath()));
        {
            QFile program(setup.programPath);
            ASSERT_TRUE(program.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // printf repeats its format for each argument, so a document path split in two would
            // give two lines. The place to write to comes from the environment, which leaves the
            // argument list to the launcher alone.
            program.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$TYPLOOM_RAN\"\n");
            program.close();
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        messages.shown.clear();
        Check(AlertAnswer::yes);
        // The entry left by the previous pass names another program, so each pass is asked once.
        ASSERT_EQ(Questions(), 1u);
        ASSERT_TRUE(QFile::exists(EntryPath()));

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {EntryPath()});
        ASSERT_TRUE(validate.waitForFinished(20000));
        const QString said = QString::fromUtf8(validate.readAll());
        EXPECT_EQ(validate.exitCode(), 0) << said.toStdString();
        EXPECT_FALSE(said.contains("error:")) << said.toStdString();

        // Removes the note of the previous pass, which the waiting loop would otherwise accept as
        // this one's.
        QFile::remove(ran);
        QProcess launch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // gio inherits this variable and passes it on to the program it launches.
        environment.insert("TYPLOOM_RAN", ran);
        launch.setProcessEnvironment(environment);
        launch.setProcessChannelMode(QProcess::MergedChannels);
        launch.start(gio, {"launch", EntryPath(), document});
        ASSERT_TRUE(launch.waitForFinished(20000));
        EXPECT_EQ(launch.exitCode(), 0) << launch.readAll().toStdString();
        // The program runs on its own once launched: its note is waited for.
        QByteArray arguments;
        // Waits at most 200 times 50 ms, about ten seconds. It waits for content and not for the
        // file, because the shell creates the file before printf writes to it.
        for (int wait = 0; wait < 200 && arguments.isEmpty(); ++wait) {
            arguments = ReadAll(ran);
            if (arguments.isEmpty()) QThread::msleep(50);
        }
        EXPECT_EQ(arguments.toStdString(), document.toStdString() + "\n");

        // The next start finds the entry as it wrote it.
        messages.shown.clear();
        // If reading the entry back did not undo the escaping exactly, the paths would differ and
        // the question would return. The no keeps such a failure from rewriting the entry.
        Check(AlertAnswer::no);
        EXPECT_EQ(Questions(), 0u);
    }
}

TEST_F(AssociationTest, InsideFlatpakOrSnapNothingIsAskedOrWritten) {
    for (const char* variable : {"FLATPAK_ID", "SNAP"}) {
        qputenv(variable, "com.orvane.typloom");
        // The yes makes the test strict: if the question were asked, files and helper runs would
        // follow.
        Check(AlertAnswer::yes);
        // Unset before the assertions, so the variable does not reach the next pass or later
        // tests.
        qunsetenv(variable);
        EXPECT_TRUE(messages.shown.empty()) << variable;
        EXPECT_FALSE(QFile::exists(EntryPath())) << variable;
        EXPECT_TRUE(HelperRuns().isEmpty()) << variable;
    }
}

// A system-wide install (what `cmake --install` or the package puts under a prefix, the type's
// database built) in folders of the test's own: the program and its launcher found on PATH,
// the system's data and configuration folders given as XDG_DATA_DIRS and XDG_CONFIG_DIRS.
class SystemWideTest : public ::testing::Test {
public:
    // The members are public because the table's functions reach them through a SystemWideTest
    // reference, which a class derived from the fixture may not do with protected members.
    void SetUp() override { savedPath = qgetenv("PATH"); }
    void TearDown() override {
        // Needed although the table test restores PATH itself: a fatal assertion leaves the test
        // before it gets there.
        qputenv("PATH", savedPath);
        SetDesktopPort(nullptr);
    }

    // A fresh install in a new folder.
    void Install() {
        // emplace destroys the former folder, with its files, before making the new one.
        folder.emplace();
        ASSERT_TRUE(folder->isValid());
        // Cases may change the setup, for example its program path, so it starts afresh with each
        // install.
        setup = {};
        share = folder->filePath("usr/share");
        bin = folder->filePath("usr/bin");
        Write(share + "/applications/typloom.desktop",
              ReadAll(TYPLOOM_DATA_DIR "/typloom.desktop"));
        Write(share + "/mime/packages/typloom.xml", ReadAll(TYPLOOM_DATA_DIR "/typloom-mime.xml"));
        QProcess build;
        // Runs the real helper directly, as the setup's helpers are about to be pointed at a
        // program that does not exist.
        build.start("update-mime-database", {share + "/mime"});
        ASSERT_TRUE(build.waitForFinished(20000));
        ASSERT_EQ(build.exitCode(), 0);
        Program(bin + "/typloom");
        Program(bin + "/typloom-window");
        // Built from the saved PATH and not the current one, so repeated installs do not pile up
        // folders. The rest of PATH stays, since the real xdg-mime is looked up there.
        qputenv("PATH", (bin + ":").toUtf8() + savedPath);

        setup.dataHome = folder->filePath("home/.local/share");
        setup.configHome = folder->filePath("home/.config");
        // The order is the order of precedence. The first folder is never created, so the search
        // must also cope with one that is missing.
        setup.dataDirs = QStringList{folder->filePath("usr/local/share"), share};
        setup.configDirs = QStringList{folder->filePath("etc/xdg")};
        // In lower case this gives the name of the desktop's own list, x-generic-mimeapps.list,
        // which one case writes.
        setup.currentDesktops = QStringList{"X-Generic"};
        // The installed entry runs typloom, while the running program is typloom-window beside it.
        // The first case expects no question, so the launcher has to count as the same program.
        setup.programPath = bin + "/typloom-window";
        // Any helper run would fail and be reported.
        setup.helpers["update-mime-database"] = folder->filePath("no helper");
        setup.helpers["xdg-mime"] = folder->filePath("no helper");
    }

    // Creates the parent folders and replaces an existing file. A fatal assertion here leaves only
    // this function, so the caller goes on unless it looks at HasFatalFailure.
    static void Write(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static void Program(const QString& path) {
        Write(path, "#!/bin/sh\nexit 0\n");
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // `exec` goes in as given, so the caller supplies any quotes that the path needs.
    static QByteArray Entry(const QString& exec, const char* extra = "") {
        return "[Desktop Entry]\nType=Application\nName=Some Editor\nExec=" + exec.toUtf8() +
               "\nMimeType=application/x-typloom;\n" + extra;
    }

    // Another editor for the type, installed in the system's folders.
    void Other() {
        Write(share + "/applications/other.desktop", Entry("other-editor %f"));
        // The program must exist and be executable, because a handler whose program is missing is
        // passed over.
        Program(bin + "/other-editor");
    }

    // What the desktop's own xdg-mime answers, in the same folders.
    QString XdgMimeDefault() const {
        // Starts empty, so nothing from the session that runs the tests can influence the answer.
        // PATH is read at the time of the call and so includes the folder of the install.
        QProcessEnvironment environment;
        environment.insert("PATH", qEnvironmentVariable("PATH"));
        environment.insert("HOME", folder->filePath("home"));
        environment.insert("XDG_DATA_HOME", setup.dataHome);
        environment.insert("XDG_CONFIG_HOME", setup.configHome);
        environment.insert("XDG_DATA_DIRS", setup.dataDirs->join(u':'));
        environment.insert("XDG_CONFIG_DIRS", setup.configDirs->join(u':'));
        environment.insert("XDG_CURRENT_DESKTOP", setup.currentDesktops->join(u':'));
        QProcess query;
        query.setProcessEnvironment(environment);
        query.start("xdg-mime", {"query", "default", "application/x-typloom"});
        EXPECT_TRUE(query.waitForFinished(20000));
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }

    std::optional<QTemporaryDir> folder;
    QString share, bin;
    QByteArray savedPath;
    QtDesktop::Setup setup;
    RecordingMessages messages;
};

TEST_F(SystemWideTest, TheQuestionComesOnlyWhenTheAssociationInForceOpensAnotherProgram) {
    struct Case {
        const char* name;
        // Runs after Install and before the port is built, so it can change both the files and the
        // setup.
        std::function<void(SystemWideTest&)> arrange;
        const char* handler; // the entry in force, as xdg-mime finds it
        bool asked;
    };
    const Case cases[] = {
        {"JustInstalled", [](SystemWideTest&) {}, "typloom.desktop", false},
        {"InstalledWithTheProgramsFullPath",
         [](SystemWideTest& t) {
             Write(t.share + "/applications/typloom.desktop",
                   Entry('"' + t.bin + "/typloom-window\" %f"));
         },
         "typloom.desktop", false},
        {"InstalledThroughEnv",
         [](SystemWideTest& t) {
             // The assignment after env has to be skipped to find the program, which is the quoted
             // path.
             Write(t.share + "/applications/typloom.desktop",
                   Entry("env QT_QPA_PLATFORM=xcb \"" + t.bin + "/typloom-window\" %f"));
         },
         "typloom.desktop", false},
        // An option of env's own is not read: the entry is taken to run env itself.
        {"InstalledThroughEnvWithAnOption",
         [](SystemWideTest& t) {
             Write(t.share + "/applications/typloom.desktop",
                   Entry("env -u X \"" + t.bin + "/typloom-window\" %f"));
         },
         "typloom.desktop", true},
        {"TheTypesDatabaseNotBuilt",
         [](SystemWideTest& t) { QFile::remove(t.share + "/mime/application/x-typloom.xml"); },
         "typloom.desktop", true},
        {"RunFromABuildFolder",
         [](SystemWideTest& t) {
             // The installed entry still opens the program in usr/bin, which is not the one
             // running now.
             t.setup.programPath = t.folder->filePath("build/typloom-window");
             Program(t.setup.programPath);
         },
         "typloom.desktop", true},
        {"TheSystemsListNamesAnotherEditor",
         [](SystemWideTest& t) {
             Write(t.folder->filePath("etc/xdg/mimeapps.list"),
                   "[Default Applications]\napplication/x-typloom=other.desktop;\n");
             t.Other();
         },
         "other.desktop", true},
        {"TheUsersListComesFirst",
         [](SystemWideTest& t) {
             Write(t.folder->filePath("etc/xdg/mimeapps.list"),
                   "[Default Applications]\napplication/x-typloom=other.desktop;\n");
             t.Other();
             // The user's folder outranks etc/xdg. The added association names the other editor,
             // but it must not outweigh the default given below it.
             Write(t.setup.configHome + "/mimeapps.list",
                   "[Added Associations]\napplication/x-typloom=other.desktop;\n"
                   "[Default Applications]\napplication/x-typloom=typloom.desktop;\n");
         },
         "typloom.desktop", false},
        {"TheDesktopsOwnListComesFirst",
         [](SystemWideTest& t) {
             Write(t.setup.configHome + "/mimeapps.list",
                   "[Default Applications]\napplication/x-typloom=typloom.desktop\n");
             // Within the same folder, the desktop's own list is consulted before the plain
             // mimeapps.list.
             Write(t.setup.configHome + "/x-generic-mimeapps.list",
                   "[Default Applications]\napplication/x-typloom=other.desktop\n");
             t.Other();
         },
         "other.desktop", true},
        {"AHandlerWhoseProgramIsMissingIsPassedOver",
         [](SystemWideTest& t) {
             Write(t.folder->filePath("etc/xdg/mimeapps.list"),
                   "[Default Applications]\napplication/x-typloom=other.desktop;\n");
             // The entry exists but its program does not: Other() is not called here, so nothing
             // named other-editor is on PATH.
             Write(t.share + "/applications/other.desktop",
                   "[Desktop Entry]\nType=Application\nName=Gone\nExec=other-editor %f\n");
         },
         "typloom.desktop", false},
        {"AHandlerNotInstalledIsPassedOver",
         [](SystemWideTest& t) {
             Write(t.setup.configHome + "/mimeapps.list",
                   "[Default Applications]\napplication/x-typloom=gone.desktop;\n");
         },
         "typloom.desktop", false},
        {"TheSystemsDefaultsList",
         [](SystemWideTest& t) {
             Write(t.share + "/applications/defaults.list",
                   "[Default Applications]\napplication/x-typloom=other.desktop\n");
             t.Other();
         },
         "other.desktop", true},
        {"TheDesktopsCacheOfHandlers",
         [](SystemWideTest& t) {
             // Both editors are listed and installed, so the order within the line decides and the
             // first one wins.
             Write(t.share + "/applications/mimeinfo.cache",
                   "[MIME Cache]\ntext/plain=other.desktop;\n"
                   "application/x-typloom=typloom.desktop;other.desktop;\n");
             t.Other();
         },
         "typloom.desktop", false},
        {"AnOldEntryOfTheUserComesFirst",
         [](SystemWideTest& t) {
             const QString old = t.folder->filePath("old build/typloom-window");
             Program(old);
             // The user's entry has the same file name as the installed one and hides it. The
             // handler's name is therefore as expected, yet it opens another program, and the
             // question is due.
             Write(t.setup.dataHome + "/applications/typloom.desktop", Entry('"' + old + "\" %f"));
         },
         "typloom.desktop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install();
        // A fatal assertion inside Install returns only from Install, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        c.arrange(*this);
        // Confirms with the real tool that the case is arranged as the table says, before the
        // program's own search is held to the same answer.
        EXPECT_EQ(XdgMimeDefault().toStdString(), c.handler);
        {
            QtDesktop desktop(setup);
            const std::optional<HandlerEntryFound> found = DefaultHandlerEntry(desktop);
            ASSERT_TRUE(found);
            EXPECT_EQ(QFileInfo(QString::fromStdString(found->path)).fileName().toStdString(),
                      c.handler);
            SetDesktopPort(&desktop);
            messages.shown.clear();
            // A case without a question leaves its answer in the queue. That does not disturb
            // later cases, since each answer queued here is a no.
            messages.answers.push_back(AlertAnswer::no);
            CheckFileMapping();
            SetDesktopPort(nullptr);
        }
        // A helper run would fail and add an error, so the count also catches that.
        EXPECT_EQ(messages.shown.size(), c.asked ? 1u : 0u);
        for (const auto& shown : messages.shown) EXPECT_EQ(shown.text, StringText(406));
        // Nothing was written, nor any helper run.
        EXPECT_FALSE(QFile::exists(setup.dataHome + "/mime"));
        qputenv("PATH", savedPath);
    }
}

// The package the install puts in place is the one the program records for the user.
TEST(InstalledAssociation, ThePackageAndTheEntryAgreeWithWhatTheProgramWrites) {
    EXPECT_EQ(ReadAll(TYPLOOM_DATA_DIR "/typloom-mime.xml").toStdString(), MimePackageXml());
    const DesktopGroups installed =
        ParseDesktopEntry(ReadAll(TYPLOOM_DATA_DIR "/typloom.desktop").toStdString());
    const DesktopGroups written = ParseDesktopEntry(DesktopEntryFor("/usr/bin/typloom"));
    // Exec is left out because it differs by design: the install names the bare program and the
    // user's entry a full path.
    for (const char* key :
         {"Type", "Name", "Icon", "Terminal", "MimeType", "Categories", "StartupWMClass"})
        EXPECT_EQ(installed.at("Desktop Entry").at(key), written.at("Desktop Entry").at(key))
            << key;
    // The desktop finds the entry of a window by its class on X11 and its app id on Wayland.
    EXPECT_EQ(installed.at("Desktop Entry").at("StartupWMClass"), typloomWindowClass);
    EXPECT_EQ(std::string(typloomDesktopFileName) + ".desktop", associationDesktopId);
    // Installed, the program is found on the path.
    EXPECT_EQ(installed.at("Desktop Entry").at("Exec"), "typloom %f");
}

} // namespace
