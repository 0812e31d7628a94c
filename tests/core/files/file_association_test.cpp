// The start-up check of the file-type association, on the in-memory desktop.
#include "base/strings.h"
#include "files/desktop_entry.h"
#include "files/file_association.h"

#include "memory_desktop.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

namespace {

const std::string entryPath = "/home/u/.local/share/applications/typloom.desktop";
const std::string packagePath = "/home/u/.local/share/mime/packages/typloom.xml";
const std::string mimeAppsPath = "/home/u/.config/mimeapps.list";

// CheckFileMapping takes no arguments, so a test steers it only through these members: it queues
// answers in messages and sets files, paths and failures on desktop. GoogleTest builds a new
// fixture for each test, so nothing recorded carries over from one test to the next.
class FileAssociationTest : public ::testing::Test {
protected:
    // Records the association for the current path, then forgets what was recorded on the way.
    void Record() {
        // The answer is queued before the check, which asks only when some part differs. Record is
        // therefore called only in a state that differs; otherwise the yes would stay queued and
        // answer a later question.
        messages.answers.push_back(AlertAnswer::yes);
        CheckFileMapping();
        // Only the logs are emptied. The files stay, so the association remains recorded while
        // Questions() and the lists of writes and runs start again from zero.
        messages.shown.clear();
        desktop.writes.clear();
        desktop.runs.clear();
    }
    size_t Questions() const {
        size_t count = 0;
        // Both icon and text must match, so an error message shown after the question is not
        // counted as a second question.
        for (const auto& shown : messages.shown)
            if (shown.icon == AlertIcon::question && shown.text == StringText(406)) ++count;
        return count;
    }

    MemoryDesktop desktop;
    RecordingMessages messages;
};

TEST_F(FileAssociationTest, NothingRecordedAsksAndYesWritesEverythingInOrder) {
    // With nothing recorded every part is missing, yet the package is the one named: the function
    // returns the first difference in its order of checking, not a list.
    EXPECT_EQ(FileMappingDifference(desktop, desktop.programPath), AssociationPart::mimePackage);
    messages.answers.push_back(AlertAnswer::yes);
    CheckFileMapping();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, AlertButtons::yesNo);
    // Comparing whole vectors fixes the order as well as the set, and the entry comes last. Writes
    // and helper runs are logged separately, so how the two interleave is left to the tests with
    // failures further down.
    EXPECT_EQ(desktop.writes,
              (std::vector<std::string>{
                  packagePath, "/home/u/.local/share/icons/hicolor/scalable/apps/typloom.svg",
                  "/home/u/.local/share/icons/hicolor/scalable/mimetypes/application-x-typloom.svg",
                  entryPath}));
    ASSERT_EQ(desktop.runs.size(), 2u);
    EXPECT_EQ(desktop.runs[0].program, "update-mime-database");
    // The helper is given the mime directory itself, one level above the packages directory the
    // file was written to.
    EXPECT_EQ(desktop.runs[0].arguments, std::vector<std::string>{"/home/u/.local/share/mime"});
    EXPECT_EQ(desktop.runs[1].program, "xdg-mime");
    EXPECT_EQ(desktop.runs[1].arguments,
              (std::vector<std::string>{"default", "typloom.desktop", "application/x-typloom"}));
    // The built database file and the default handler are not among the writes above, so this
    // result also depends on the two helper runs having had their effect on the in-memory desktop.
    EXPECT_EQ(FileMappingDifference(desktop, desktop.programPath), AssociationPart::none);

    // The next start is silent and runs nothing.
    messages.shown.clear();
    desktop.runs.clear();
    desktop.writes.clear();
    CheckFileMapping();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(desktop.runs.empty());
    EXPECT_TRUE(desktop.writes.empty());
}

TEST_F(FileAssociationTest, NoLeavesEverythingAndAsksAgainNextTime) {
    messages.answers.push_back(AlertAnswer::no);
    CheckFileMapping();
    EXPECT_EQ(Questions(), 1u);
    EXPECT_TRUE(desktop.writes.empty());
    EXPECT_TRUE(desktop.runs.empty());
    // The refusal is not remembered. No answer is queued for this second question and the messages
    // were not cleared, so the count goes from 1 to 2 and nothing else is checked after it.
    CheckFileMapping();
    EXPECT_EQ(Questions(), 2u);
}

TEST_F(FileAssociationTest, AMovedProgramMakesTheEntryStale) {
    Record();
    desktop.programPath = "/home/u/new place/typloom";
    // The package, database and icons do not depend on where the program lies, so they still match
    // and the entry is the first part found to differ.
    EXPECT_EQ(FileMappingDifference(desktop, desktop.programPath), AssociationPart::desktopEntry);
    messages.answers.push_back(AlertAnswer::yes);
    CheckFileMapping();
    EXPECT_EQ(Questions(), 1u);
    const DesktopGroups groups = ParseDesktopEntry(desktop.files[entryPath]);
    // The parsed value still carries the escaping of the file's strings. DesktopUnescape removes
    // that layer only; the quotes stay, because the space in the path would otherwise split it
    // into two arguments.
    EXPECT_EQ(DesktopUnescape(groups.at("Desktop Entry").at("Exec")),
              "\"/home/u/new place/typloom\" %f");
    EXPECT_EQ(FileMappingDifference(desktop, desktop.programPath), AssociationPart::none);
}

TEST_F(FileAssociationTest, EachPartThatDiffersIsFound) {
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures. They can still use
        // entryPath and the other paths, since those are constants at namespace scope.
        void (*spoil)(MemoryDesktop&);
        AssociationPart part;
    };
    const Case cases[] = {
        {"package edited", [](MemoryDesktop& d) { d.files[packagePath] += " "; },
         AssociationPart::mimePackage},
        {"database never built",
         [](MemoryDesktop& d) {
             // The package file is left as it was, so the check gets past it and reports the
             // database instead.
             d.files.erase("/home/u/.local/share/mime/application/x-typloom.xml");
         },
         AssociationPart::mimeDatabase},
        {"icon missing",
         [](MemoryDesktop& d) {
             d.files.erase("/home/u/.local/share/icons/hicolor/scalable/apps/typloom.svg");
         },
         AssociationPart::appIcon},
        {"entry hidden by the user",
         [](MemoryDesktop& d) { d.files[entryPath] += "Hidden=true\n"; },
         AssociationPart::desktopEntry},
        {"type in other letter case",
         [](MemoryDesktop& d) {
             auto& text = d.files[entryPath];
             // 21 is the length of "application/x-typloom", so exactly the type is replaced. If
             // the entry did not contain it, find would return npos and replace would throw,
             // failing the test instead of passing unnoticed.
             text.replace(text.find("application/x-typloom"), 21, "Application/X-Typloom");
         },
         AssociationPart::desktopEntry},
        {"entry without its group",
         [](MemoryDesktop& d) { d.files[entryPath] = "Exec=\"/opt/typloom/typloom\" %f\n"; },
         AssociationPart::desktopEntry},
        {"another default handler",
         [](MemoryDesktop& d) {
             // Typloom is still in the list, but second. Only the first handler counts, as the
             // next test shows with the order reversed.
             d.files[mimeAppsPath] =
                 "[Default Applications]\napplication/x-typloom=other.desktop;typloom.desktop;\n";
         },
         AssociationPart::defaultHandler},
    };
    for (const Case& c : cases) {
        // Recording again in each round repairs what the previous case spoiled. Without it the
        // edited package of the first case would be found first every time and hide the later
        // parts.
        Record();
        c.spoil(desktop);
        EXPECT_EQ(FileMappingDifference(desktop, desktop.programPath), c.part) << c.what;
    }
}

TEST_F(FileAssociationTest, DescriptionsAndOtherKeysOfTheUserDoNotCount) {
    Record();
    // A comment before the group and an extra key inside it are both accepted, so the entry is
    // compared by the keys that matter and not byte by byte, unlike the package, where one added
    // space counts.
    desktop.files[entryPath] = "# edited\n" + desktop.files[entryPath] + "Keywords=ascii;art;\n";
    desktop.files[mimeAppsPath] = "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
                                  "[Default Applications]\ntext/plain=gedit.desktop\n"
                                  "application/x-typloom=typloom.desktop;other.desktop;\n";
    EXPECT_EQ(FileMappingDifference(desktop, desktop.programPath), AssociationPart::none);
}

TEST_F(FileAssociationTest, AFailingHelperIsReportedOnceAndEndsTheWriting) {
    desktop.helperFailures["update-mime-database"] =
        DesktopStatus{5, "The program \"update-mime-database\" ended with status 1."};
    messages.answers.push_back(AlertAnswer::yes);
    CheckFileMapping();
    // The question and one error. The writing stops at the failure, so no second error can follow
    // from a later step.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, AlertIcon::error);
    EXPECT_NE(messages.shown[1].text.find("update-mime-database"), std::string::npos);
    // Only the package was written, which shows that the database helper runs before the icons and
    // the entry are written.
    EXPECT_EQ(desktop.writes, std::vector<std::string>{packagePath});
    EXPECT_EQ(desktop.runs.size(), 1u);
    // Still differs, so the next start asks again.
    EXPECT_EQ(FileMappingDifference(desktop, desktop.programPath), AssociationPart::mimeDatabase);
}

TEST_F(FileAssociationTest, AFailingWriteIsReportedOnce) {
    // The status has a code but no text, and an error must still be shown for it.
    desktop.writeFailures[entryPath] = DesktopStatus{13, ""};
    messages.answers.push_back(AlertAnswer::yes);
    CheckFileMapping();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, AlertIcon::error);
    EXPECT_EQ(desktop.runs.size(), 1u); // update-mime-database ran; xdg-mime did not
}

TEST_F(FileAssociationTest, NothingInASandboxOrForAPathAnEntryCannotHold) {
    desktop.sandboxed = true;
    CheckFileMapping();
    EXPECT_TRUE(messages.shown.empty());
    desktop.sandboxed = false;
    // The last: run through env (for a "%"), the path would be read as a variable to set.
    for (const char* path :
         {"relative/typloom", "/tmp/line\nbreak/typloom", "/tmp/\xff\xfe/typloom",
          "/tmp/\xc0\xaf/typloom", "", "/tmp/50%=half/typloom"}) {
        desktop.programPath = path;
        CheckFileMapping();
        EXPECT_TRUE(messages.shown.empty()) << path;
    }
    // The writes were never cleared, so this covers the sandbox and all the paths at once.
    EXPECT_TRUE(desktop.writes.empty());
    EXPECT_TRUE(DesktopPathAllowed("/tmp/ünï cödé \"q\" $x/typloom"));
    // "=" alone is allowed because env is put in front only for a "%", and "%" alone is allowed
    // because env then sees no "=". Only the two together are refused.
    EXPECT_TRUE(DesktopPathAllowed("/tmp/a=b/typloom"));
    EXPECT_TRUE(DesktopPathAllowed("/tmp/100%/typloom"));
}

TEST_F(FileAssociationTest, AnUnknownProgramPathIsReportedAndEndsTheCheck) {
    // No answer is queued: the single message must be the error, so the question is never reached
    // without a known path.
    desktop.pathStatus = DesktopStatus{2, "The program's own file could not be found."};
    CheckFileMapping();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
    EXPECT_TRUE(desktop.writes.empty());
}

TEST(FileAssociationFiles, TheEntryAndThePackageSayWhatTheyShould) {
    const std::string entry = DesktopEntryFor("/opt/a b/typloom");
    // Plain auto copies the group. A reference into the parsed result would dangle once that
    // temporary is gone at the end of the statement.
    const auto group = ParseDesktopEntry(entry).at("Desktop Entry");
    EXPECT_EQ(group.at("Type"), "Application");
    EXPECT_EQ(group.at("Icon"), "typloom");
    EXPECT_EQ(group.at("MimeType"), "application/x-typloom;");
    EXPECT_EQ(group.at("Exec"), "\"/opt/a b/typloom\" %f");
    // GLib's loader would look for a program named with the "%%" still doubled.
    EXPECT_EQ(
        ParseDesktopEntry(DesktopEntryFor("/opt/100%/typloom")).at("Desktop Entry").at("Exec"),
        "env \"/opt/100%%/typloom\" %f");
    const std::string xml = MimePackageXml();
    EXPECT_NE(xml.find("<mime-type type=\"application/x-typloom\">"), std::string::npos);
    EXPECT_NE(xml.find("<comment>Typloom File</comment>"), std::string::npos);
    EXPECT_NE(xml.find("<glob pattern=\"*.tlm\"/>"), std::string::npos);
}

} // namespace
