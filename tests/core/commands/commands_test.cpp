/*
 * Checks the command table, the shortcuts read from its labels, and what running each command does
 * to a drawing. The table tests compare plain data. The tests on the Commands fixture ask which
 * commands are enabled, run them by number or by key, and then look at the page, the clipboard and
 * the recording ports. Enabling and running have to agree: a command that is greyed must also do
 * nothing when it is run. Commands that replace or end the drawing leave the fixture's pointer
 * stale, so Follow has to come before its next use.
 */
#include "commands/command_table.h"
#include "commands/commands.h"
#include "edit/effects.h"
#include "exchange/clip.h"
#include "memory_files.h"
#include "paste_fixture.h"
#include "prefs/fonts.h"
#include "recording_commands.h"
#include "recording_mail.h"
#include "window/doc_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

using Events = std::vector<std::string>;
using enum CommandRule;

// A drawing with the Select tool current, the clipboard, files, mail and main window in
// memory, and a recording command port.
class Commands : public PasteTest {
protected:
    Commands() : PasteTest('#') {}

    void SetUp() override {
        PasteTest::SetUp();
        // The grey values are global and shared with other tests, so TearDown puts them back.
        savedCharGrays = charGrays;
        // Invert turns '#' into blanks and everything lighter into '#'.
        charGrays.fill(0);
        charGrays['#'] = 255;
        // Made after the base fixture is set up and dropped before it is torn down, so the
        // recorders exist only while the base does.
        ports.emplace();
        Show({"ab..", "cd..", "...."});
    }
    void TearDown() override {
        ports.reset();
        charGrays = savedCharGrays;
        PasteTest::TearDown();
    }

    // The numbers of all commands that are greyed for the drawing as it is now. Separators have
    // number 0 and are left out.
    std::set<uint16_t> Greyed() {
        MenuEnabling enabling = DocumentEnableMenus(document);
        std::set<uint16_t> greyed;
        for (const CommandRow& row : commandTable)
            if (row.number != 0 && !enabling.Enabled(row.number)) greyed.insert(row.number);
        return greyed;
    }
    void OfferText(const std::string& text) {
        clipboard.data[ClipKind::text] = std::vector<uint8_t>(text.begin(), text.end());
    }
    // Lifts the top-left 2 x 2 cells, "ab" over "cd".
    void LiftCorner() { Lift(0, 0, 1, 1); }
    // The document the commands now work on, shown in the recording window.
    void Follow() {
        // New and Open put another drawing in place of the old one, and `document` would go on
        // pointing at the old one. It may be null here, as after a command that ends the drawing.
        document = theDocument.get();
        if (document) document->view.window = &view;
    }

    // Kept together in one optional so that a test can throw away every record at once and start
    // with empty ones.
    struct Ports {
        MemoryFiles files;
        RecordingDocumentWindow window;
        RecordingMail mail;
        RecordingCommands commands;
    };
    std::optional<Ports> ports;
    std::array<uint8_t, 256> savedCharGrays{};
};

// The numbers of the commands in the Effects pop-up, from Invert to Implode.
const std::set<uint16_t> effects{31, 32, 33, 34, 35, 36, 37, 38};
// With no history, there is nothing to step to.
const std::initializer_list<uint16_t> noSteps{commandStepBack, commandStepForward};

// Takes the set by value, so the shared `effects` stays as it is and calls can be nested.
std::set<uint16_t> With(std::set<uint16_t> set, std::initializer_list<uint16_t> more) {
    set.insert(more);
    return set;
}

// What every row holds, read back as the menus, the keys and the dispatch see it.
TEST(CommandTable, EveryRowAsTheMenusAndKeysSeeIt) {
    // One row as it should be. Number 0 stands for a separator, and `popup` counts the menus from
    // the left, starting at 0.
    struct Expected {
        uint16_t number;
        int popup;
        const char* label;
        CommandRule rule;
        bool withoutDocument;
        bool usesPort;
        int16_t effect;
    };
    // Compared by position, so the order matters: it is the order in which the items appear in the
    // menus. A new command needs its row here in the same place as in the table.
    const Expected expected[] = {
        {1, 0, "&New\tCtrl+N", always, true, false, 0},
        {2, 0, "&Open...\tCtrl+O", always, true, false, 0},
        {0, 0, nullptr, always, false, false, 0},
        {3, 0, "&Save\tCtrl+S", always, false, false, 0},
        {4, 0, "Save &As...", always, false, false, 0},
        {0, 0, nullptr, always, false, false, 0},
        {5, 0, "E&xit", always, true, false, 0},
        {11, 1, "&Undo\tCtrl+Z", changed, false, false, 0},
        {18, 1, "Step &Back\tCtrl+Alt+Z", stepBack, false, false, 0},
        {19, 1, "Step &Forward\tCtrl+Y", stepForward, false, false, 0},
        {0, 1, nullptr, always, false, false, 0},
        {12, 1, "Cu&t\tCtrl+X", copy, false, false, 0},
        {13, 1, "&Copy\tCtrl+C", copy, false, false, 0},
        {14, 1, "&Paste\tCtrl+V", paste, false, false, 0},
        {15, 1, "Cl&ear\tDel", copy, false, false, 0},
        {0, 1, nullptr, always, false, false, 0},
        {16, 1, "Select &All\tCtrl+A", always, false, false, 0},
        {21, 2, "&Send Email\tCtrl+E", always, false, false, 0},
        {0, 2, nullptr, always, false, false, 0},
        {22, 2, "&Dimensions...\tCtrl+D", always, false, true, 0},
        {23, 2, "&Preferences...", always, false, true, 0},
        {31, 3, "In&vert", transform, false, false, 10},
        {0, 3, nullptr, always, false, false, 0},
        {32, 3, "Flip &Horizontal", transform, false, false, 1},
        {33, 3, "Flip &Vertical", transform, false, false, 2},
        {0, 3, nullptr, always, false, false, 0},
        {34, 3, "Rotate &Right", transform, false, false, 3},
        {35, 3, "Rotate &Left", transform, false, false, 4},
        {36, 3, "Rotate &180", transform, false, false, 5},
        {0, 3, nullptr, always, false, false, 0},
        {37, 3, "&Explode", transform, false, false, 8},
        {38, 3, "&Implode", transform, false, false, 9},
        {41, 4, "Contents...\tF1", always, false, true, 0},
        {0, 4, nullptr, always, false, false, 0},
        {42, 4, "About Typloom...", always, false, true, 0},
    };
    // Fatal, because the loop uses one index for both lists and would read past the end of a
    // shorter table.
    ASSERT_EQ(commandTable.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CommandRow& row = commandTable[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.number, want.number);
        EXPECT_EQ(row.popup, want.popup);
        // A separator needs only its place and the lack of an operation; it has no label to
        // compare, and its number cannot be looked up.
        if (want.number == 0) {
            EXPECT_EQ(row.run, nullptr);
            continue;
        }
        EXPECT_STREQ(row.label, want.label);
        EXPECT_EQ(row.rule, want.rule);
        EXPECT_EQ(row.withoutDocument, want.withoutDocument);
        EXPECT_EQ(row.usesPort, want.usesPort);
        EXPECT_EQ(row.effect, want.effect);
        EXPECT_NE(row.run, nullptr);
        // The address is compared, so the lookup has to return the table's own row and not a copy
        // or another row with the same number.
        EXPECT_EQ(FindCommand(want.number), &row);
    }
    // The gaps between the groups, the numbers just past them, and 0, which must not find a
    // separator.
    for (uint16_t number : {0, 6, 10, 17, 20, 24, 30, 39, 40, 43, 1000})
        EXPECT_EQ(FindCommand(number), nullptr) << number;
}

TEST(CommandTable, FivePopupsWithEveryCommandOnce) {
    ASSERT_EQ(menuPopups.size(), 5u);
    const char* titles[] = {"&File", "&Edit", "E&mail", "E&ffects", "&Help"};
    for (size_t i = 0; i < menuPopups.size(); ++i) EXPECT_STREQ(menuPopups[i], titles[i]);
    // A multiset keeps duplicates, so a command entered twice in the table makes the comparison
    // fail.
    std::multiset<uint16_t> commands;
    for (const CommandRow& row : commandTable)
        if (row.number != 0) commands.insert(row.number);
    EXPECT_EQ(commands,
              (std::multiset<uint16_t>{1,  2,  3,  4,  5,  11, 12, 13, 14, 15, 16, 18, 19,
                                       21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 38, 41, 42}));
}

// Separators are replaced by "-" before the strings are made, since their label is null and a
// std::string cannot be built from that.
TEST(CommandTable, TheEditPopupIsTheContextMenu) {
    std::vector<std::string> texts;
    for (const CommandRow& row : commandTable)
        if (row.popup == editPopupIndex) texts.push_back(row.number ? row.label : "-");
    EXPECT_EQ(texts, (std::vector<std::string>{"&Undo\tCtrl+Z", "Step &Back\tCtrl+Alt+Z",
                                               "Step &Forward\tCtrl+Y", "-", "Cu&t\tCtrl+X",
                                               "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Cl&ear\tDel",
                                               "-", "Select &All\tCtrl+A"}));
}

// The shortcut is the part of the label after the tab. Ctrl with a letter gives the control
// character, the letter's code less 64: N is 78, so 14, and Z is 90, so 26. Ctrl needs exactly one
// character after it, so "Ctrl+" and "Ctrl+ab" give nothing, and neither do Shift combinations or
// a null label.
TEST(Accelerators, ReadFromTheLabels) {
    struct Case {
        const char* label;
        uint8_t character;
        bool alt, del, f1;
    };
    const Case cases[] = {
        {"&New\tCtrl+N", 14, false, false, false},
        {"Step &Back\tCtrl+Alt+Z", 26, true, false, false},
        {"Cl&ear\tDel", 0, false, true, false},
        {"Contents...\tF1", 0, false, false, true},
        {"Save &As...", 0, false, false, false},
        {"X\tCtrl+", 0, false, false, false},
        {"X\tCtrl+ab", 0, false, false, false},
        {"X\tShift+A", 0, false, false, false},
        {nullptr, 0, false, false, false},
    };
    for (const Case& c : cases) {
        const Accelerator a = AcceleratorOf(c.label);
        SCOPED_TRACE(c.label ? c.label : "null");
        EXPECT_EQ(a.character, c.character);
        EXPECT_EQ(a.alt, c.alt);
        EXPECT_EQ(a.del, c.del);
        EXPECT_EQ(a.f1, c.f1);
    }
}

TEST(Accelerators, TheTableOfKeysAndControlCharacters) {
    // The control character each Ctrl shortcut sends: 14 for Ctrl+N, 19 for Ctrl+S, 3 for Ctrl+C.
    // Any character missing here must give 0.
    const std::map<uint8_t, uint16_t> characters{
        {14, commandNew},       {15, commandOpen},        {19, commandSave},
        {26, commandUndo},      {24, commandCut},         {3, commandCopy},
        {22, commandPaste},     {1, commandSelectAll},    {5, commandSendEmail},
        {4, commandDimensions}, {25, commandStepForward},
    };
    // Counts in an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int c = 0; c < 256; ++c) {
        auto found = characters.find(static_cast<uint8_t>(c));
        uint16_t want = found == characters.end() ? 0 : found->second;
        EXPECT_EQ(AcceleratorCommand(DocKey::other, static_cast<uint8_t>(c)), want) << c;
        // With Alt only Ctrl+Alt+Z, Step Back, is a command.
        EXPECT_EQ(AcceleratorCommand(DocKey::other, static_cast<uint8_t>(c), true),
                  c == 26 ? commandStepBack : 0)
            << c;
    }
    // Delete and F1 are recognised by the key itself, with no character. Alt takes the meaning
    // away from Delete, and keys that move the view have no command.
    EXPECT_EQ(AcceleratorCommand(DocKey::del, 0), commandClear);
    EXPECT_EQ(AcceleratorCommand(DocKey::f1, 0), commandHelpContents);
    EXPECT_EQ(AcceleratorCommand(DocKey::del, 0, true), 0);
    EXPECT_EQ(AcceleratorCommand(DocKey::left, 0), 0);
    EXPECT_EQ(AcceleratorCommand(DocKey::pageDown, 0), 0);
}

TEST_F(Commands, PencilGreysCopyingAndEffectsButOffersPaste) {
    document->now.tool = toolPencil;
    Float(3, 3); // even a floating page does not help a drawing tool
    OfferText("x");
    // Reset so that the count covers only the menu built next.
    clipboard.hasQueries = 0;
    EXPECT_EQ(Greyed(),
              With(With(effects, {commandUndo, commandCut, commandCopy, commandClear}), noSteps));
    EXPECT_EQ(clipboard.hasQueries, 1); // the clipboard is asked once for the whole menu
    // With nothing to paste, Paste joins the greyed commands. Undo is greyed both times because
    // the drawing has no change to take back.
    clipboard.data.clear();
    EXPECT_EQ(Greyed(), With(With(effects, {commandUndo, commandCut, commandCopy, commandClear,
                                            commandPaste}),
                             noSteps));
}

// Cut, Copy and Clear need only a floating page under a tool that can copy it, whereas the effects
// are refused for both text tools. Undo and Paste are grey for other reasons: nothing has changed,
// and the clipboard is empty.
TEST_F(Commands, FloatingTextCanBeCopiedButNotTransformed) {
    for (int16_t tool : {toolText, toolBigText}) {
        document->now.tool = tool;
        Float(3, 3);
        EXPECT_EQ(Greyed(), With(With(effects, {commandUndo, commandPaste}), noSteps)) << tool;
    }
}

// Each condition is met on purpose: a page floats under Select, the drawing is changed for Undo,
// and there is text for Paste. Only the steps stay grey, since nothing has been recorded to step
// to.
TEST_F(Commands, AFloatingSelectionOffersEverything) {
    Float(3, 3);
    document->windowDirty = true;
    OfferText("x");
    EXPECT_EQ(Greyed(), std::set<uint16_t>(noSteps));
}

TEST_F(Commands, NothingFloatingGreysCopyingAndEffectsEvenForSelect) {
    // Marking the drawing as changed leaves Undo out of the expected set, which shows that it does
    // not depend on a floating page.
    document->windowDirty = true;
    EXPECT_EQ(Greyed(),
              With(With(effects, {commandCut, commandCopy, commandClear, commandPaste}), noSteps));
}

TEST_F(Commands, WithoutThePortItsDialogsAreGreyedAndDoNothing) {
    const std::initializer_list<uint16_t> dialogs{commandDimensions, commandPreferences,
                                                  commandHelpContents, commandAbout};
    for (uint16_t command : dialogs) EXPECT_TRUE(CommandEnabled(document, command)) << command;
    // Only the port is taken away. The recorder lives on, so it can still be asked whether
    // anything reached it.
    SetCommandPort(nullptr);
    for (uint16_t command : dialogs) {
        EXPECT_FALSE(CommandEnabled(document, command)) << command;
        EXPECT_FALSE(DocumentEnableMenus(document).Enabled(command)) << command;
        RunCommand(document, command);
    }
    EXPECT_TRUE(ports->commands.called.empty());
    // Put back so that the fixture ends with the port it started with.
    SetCommandPort(&ports->commands);
}

TEST_F(Commands, NumbersWithoutEntryAreNeverEnabledAndDoNothing) {
    // Everything that usually enables a command is in place, so these numbers can be refused only
    // because they have no entry. 65535 is the largest number the type holds.
    Float(3, 3);
    document->windowDirty = true;
    const std::vector<uint8_t> before = document->now.back.data;
    for (uint16_t command : {0, 6, 10, 17, 20, 24, 30, 39, 40, 43, 1000, 65535}) {
        EXPECT_FALSE(CommandEnabled(document, command)) << command;
        EXPECT_FALSE(DocumentEnableMenus(document).Enabled(command)) << command;
        RunCommand(document, command);
    }
    EXPECT_EQ(document->now.back.data, before);
    EXPECT_TRUE(ports->commands.called.empty());
    EXPECT_EQ(ports->files.writes, 0);
}

// Each command that works on the document, run on "ab" over "cd" (lifted where the case says),
// with what it must have done.
TEST_F(Commands, EachRowRunsItsOperation) {
    // The expected page comes from calling PageTransform directly on the same 2 x 2 cells. That
    // proves the command passes on the right effect; it does not prove that the effect itself is
    // right.
    auto transformed = [this](int16_t effect) {
        Page expected;
        EXPECT_EQ(PageTransform(PageFromRows({"ab", "cd"}), effect, expected), 0u);
        EXPECT_EQ(FrontRows(), PageRows(expected)) << effect;
    };
    // `before` prepares the drawing or the ports, then the command runs, then `after` checks the
    // outcome.
    struct Case {
        uint16_t command;
        std::function<void()> before;
        std::function<void()> after;
    };
    // The functions capture by reference and look up `ports` when they are called, so they see the
    // fresh recorders made for their own case.
    const Case cases[] = {
        {commandSave, [&] { ports->files.dialogAnswers.push_back("/d/saved.txt"); },
         [&] { EXPECT_EQ(ports->files.Text("/d/saved.txt").substr(0, 2), "ab"); }},
        {commandSaveAs, [&] { ports->files.dialogAnswers.push_back("/d/as.txt"); },
         [&] {
             EXPECT_EQ(ports->files.saveAsProposals.size(), 1u);
             EXPECT_EQ(ports->files.Text("/d/as.txt").substr(0, 2), "ab");
         }},
        {commandUndo,
         [&] {
             // The page to go back to is planted by hand, and the drawing is marked as changed
             // because Undo is greyed without that.
             document->last.back = PageFromRows({"xy"});
             document->windowDirty = true;
         },
         [&] { EXPECT_EQ(Rows(), (PageLines{"xy"})); }},
        {commandStepBack,
         [&] {
             // A flip gives the history one step, so stepping back must show the cells as they
             // were before it.
             LiftCorner();
             RunCommand(document, commandFlipHorizontal);
         },
         [&] {
             EXPECT_EQ(FrontRows(), (PageLines{"ab", "cd"}));
         }},
        {commandStepForward,
         [&] {
             // Flip, back, then forward again: "ab" over "cd" has to end as "ba" over "dc".
             LiftCorner();
             RunCommand(document, commandFlipHorizontal);
             RunCommand(document, commandStepBack);
         },
         [&] {
             EXPECT_EQ(FrontRows(), (PageLines{"ba", "dc"}));
         }},
        {commandCut, [&] { LiftCorner(); },
         [&] {
             // Width 2 and height 2 in 16 bits each, low byte first, then the cells row by row: 8
             // bytes. The length is given because of the zero bytes, and the literal is split so
             // that "abcd" is not read as hex digits.
             EXPECT_EQ(clipboard.Bytes(ClipKind::page), std::string("\x02\x00\x02\x00"
                                                                    "abcd",
                                                                    8));
             EXPECT_EQ(document->now.floating, 0);
             // The cells were lifted out of the page, so cutting them leaves blanks where they had
             // been.
             EXPECT_EQ(Rows()[0].substr(0, 2), "  ");
         }},
        {commandCopy, [&] { LiftCorner(); },
         [&] {
             EXPECT_EQ(clipboard.Bytes(ClipKind::page), std::string("\x02\x00\x02\x00"
                                                                    "abcd",
                                                                    8));
             // Copy differs from Cut here: the same record is written, but the page goes on
             // floating.
             EXPECT_NE(document->now.floating, 0);
         }},
        {commandPaste, [&] { OfferText("xy"); },
         [&] {
             EXPECT_NE(document->now.floating, 0);
             EXPECT_EQ(FrontRows()[0].substr(0, 2), "xy");
         }},
        {commandClear, [&] { LiftCorner(); },
         [&] {
             EXPECT_EQ(document->now.floating, 0);
             EXPECT_EQ(Rows()[1].substr(0, 2), "  ");
         }},
        {commandSelectAll, [] {},
         [&] {
             EXPECT_NE(document->now.floating, 0);
             // The floating page has to be as wide as the whole drawing, not just as wide as its
             // text.
             EXPECT_EQ(document->now.front.width, document->now.back.width);
             EXPECT_EQ(FrontRows()[0].substr(0, 2), "ab");
         }},
        {commandSendEmail, [] {}, [&] { EXPECT_EQ(ports->mail.uris.size(), 1u); }},
        {commandDimensions, [] {},
         [&] { EXPECT_EQ(ports->commands.called, (Events{"dimensions"})); }},
        {commandPreferences, [] {},
         [&] { EXPECT_EQ(ports->commands.called, (Events{"preferences"})); }},
        {commandHelpContents, [] {}, [&] { EXPECT_EQ(ports->commands.called, (Events{"help"})); }},
        {commandAbout, [] {}, [&] { EXPECT_EQ(ports->commands.called, (Events{"about"})); }},
        {commandFlipHorizontal, [&] { LiftCorner(); }, [&] { transformed(effectFlipHorizontal); }},
        {commandFlipVertical, [&] { LiftCorner(); }, [&] { transformed(effectFlipVertical); }},
        {commandRotateRight, [&] { LiftCorner(); }, [&] { transformed(effectRotateRight); }},
        {commandRotateLeft, [&] { LiftCorner(); }, [&] { transformed(effectRotateLeft); }},
        {commandRotate180, [&] { LiftCorner(); }, [&] { transformed(effectRotate180); }},
        {commandExplode, [&] { LiftCorner(); }, [&] { transformed(effectExplode); }},
        {commandImplode, [&] { LiftCorner(); }, [&] { transformed(effectImplode); }},
        {commandInvert, [&] { LiftCorner(); },
         [&] {
             // Everything lighter than '#' becomes '#', and '#' itself would become blank.
             EXPECT_EQ(FrontRows(), (PageLines{"##", "##"}));
         }},
    };
    std::set<uint16_t> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // New recorders for each case, so that counts such as one Save As proposal or one mail do
        // not include earlier cases.
        ports.reset();
        ports.emplace();
        clipboard.data.clear();
        // The tool and page are set again because the cases change the page and leave some of it
        // floating.
        ToolSelect(*document, toolSelect);
        Show({"ab..", "cd..", "...."});
        c.before();
        RunCommand(document, c.command);
        c.after();
        covered.insert(c.command);
    }
    // The rest make or end the document: FileCommandsMakeOrEndTheDocument.
    for (const CommandRow& row : commandTable) {
        // Catches a command added to the table without a case above. New, Open and Exit are left
        // out because they also work without a drawing.
        if (row.number != 0 && !row.withoutDocument) {
            EXPECT_TRUE(covered.count(row.number)) << row.number;
        }
    }
}

TEST_F(Commands, FileCommandsMakeOrEndTheDocument) {
    RunCommand(document, commandNew);
    Follow();
    ASSERT_TRUE(document);
    // The old page began with "ab", so a first row with no 'a' shows that another page has taken
    // its place.
    EXPECT_EQ(Rows()[0].find('a'), std::string::npos);
    EXPECT_EQ(ports->commands.called, (Events{"showNormal"}));

    ports->files.Put("/d/opened.txt", "hello\r\n");
    ports->files.dialogAnswers.push_back("/d/opened.txt");
    RunCommand(document, commandOpen);
    // Open has replaced the drawing made by New, so the pointer is stale once more.
    Follow();
    ASSERT_TRUE(document);
    EXPECT_EQ(Rows()[0].substr(0, 5), "hello");
    EXPECT_EQ(ports->commands.called, (Events{"showNormal", "showNormal"}));

    // A cancelled Open leaves the window as it was.
    RunCommand(document, commandOpen);
    EXPECT_EQ(ports->commands.called.size(), 2u);

    RunCommand(document, commandExit);
    EXPECT_EQ(ports->window.quits, 1);
    // Leaves the fixture with the pointer that is right after Exit, before TearDown runs.
    Follow();
}

TEST_F(Commands, WithNoDocumentOnlyNewOpenAndExitWork) {
    std::set<uint16_t> offered;
    // A null drawing stands for an empty window; the commands offered then are the rows marked as
    // working without a document.
    MenuEnabling enabling = DocumentEnableMenus(nullptr);
    for (const CommandRow& row : commandTable)
        if (row.number != 0 && enabling.Enabled(row.number)) offered.insert(row.number);
    EXPECT_EQ(offered, (std::set<uint16_t>{commandNew, commandOpen, commandExit}));
    // Running the others with null must neither reach a port nor touch the missing drawing.
    for (const CommandRow& row : commandTable)
        if (row.number != 0 && !row.withoutDocument) RunCommand(nullptr, row.number);
    EXPECT_TRUE(ports->commands.called.empty());
    EXPECT_EQ(ports->files.openDialogs, 0);

    RunCommand(nullptr, commandExit);
    EXPECT_EQ(ports->window.quits, 1);
    RunCommand(nullptr, commandNew);
    EXPECT_TRUE(theDocument);
    EXPECT_EQ(ports->commands.called, (Events{"showNormal"}));
    Follow();
}

TEST_F(Commands, CutClearsOnlyAfterASuccessfulCopy) {
    LiftCorner();
    // Makes the write to the clipboard fail. The floating cells then exist nowhere else, so Cut
    // has to leave them as they are; clearing them would lose them.
    clipboard.putError = EIO;
    RunCommand(document, commandCut);
    EXPECT_NE(document->now.floating, 0);
    EXPECT_EQ(FrontRows(), (PageLines{"ab", "cd"}));
    // The same command on the same cells now succeeds, so the failure was the only thing holding
    // the clearing back.
    clipboard.putError = 0;
    RunCommand(document, commandCut);
    EXPECT_EQ(document->now.floating, 0);
}

// The result tells whether the key belongs to a command, not whether the command ran. A greyed
// shortcut is still taken, so that its control character is not treated as typing.
TEST_F(Commands, AcceleratorsTakeTheKeyButRunOnlyEnabledCommands) {
    // Nothing floats: Ctrl+C, Ctrl+X and Delete are taken and do nothing.
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 3));
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 24));
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::del, 0));
    EXPECT_TRUE(clipboard.data.empty());
    EXPECT_EQ(Rows()[0], "ab..");

    LiftCorner();
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 3));
    EXPECT_EQ(clipboard.Bytes(ClipKind::page), std::string("\x02\x00\x02\x00"
                                                           "abcd",
                                                           8));
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::f1, 0));
    EXPECT_EQ(ports->commands.called, (Events{"help"}));
    // The copied page is removed so that the text is the only thing on offer. Character 22 is
    // Ctrl+V, and its text takes the place of the page still floating.
    clipboard.data.clear();
    OfferText("xy");
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 22));
    EXPECT_EQ(FrontRows()[0].substr(0, 2), "xy");

    // A plain 'c' is 99, not the 3 that Ctrl+C sends, and Left has no command. Both are reported
    // as not taken, so the caller can still use them.
    EXPECT_FALSE(DocumentAccelerator(*document, DocKey::other, 'c'));
    EXPECT_FALSE(DocumentAccelerator(*document, DocKey::left, 0));
}
