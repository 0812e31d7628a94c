/*
 * Checks which commands are enabled, which handler each one runs, and how keys and the menu bar
 * map to command numbers. The fixture fills the global `commandHandlers` with recorders, so a test
 * sets up the document, issues a command or key and reads `called`. Enabling depends on the
 * current tool, on whether something floats, on `windowDirty`, on the clipboard and on whether a
 * handler is set. DocumentMenu runs a command without consulting that state, whereas
 * DocumentAccelerator checks it first.
 */
#include "framework_fixture.h"

#include "window/commands.h"
#include "window/doc_keys.h"
#include "window/menu_bar.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using Events = std::vector<std::string>;

// Every handler set, each recording its name; copy answers `copyError`.
class Commands : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A reference to the global table, so the assignments below take effect at once.
        auto& h = commandHandlers;
        // Captures the fixture, and the handlers hold copies of it, so they must not be called
        // once the test object is gone.
        auto note = [this](const std::string& name) { called.push_back(name); };
        h.newDocument = [=] { note("new"); };
        h.open = [=] { note("open"); };
        h.save = [=](Document&) -> Error {
            note("save");
            return 0;
        };
        h.saveAs = [=](Document&) -> Error {
            note("saveAs");
            return 0;
        };
        h.exit = [=](Document&) { note("exit"); };
        h.undo = [=](Document&) { note("undo"); };
        h.stepBack = [=](Document&) { note("stepBack"); };
        h.stepForward = [=](Document&) { note("stepForward"); };
        // Reads copyError through `this` when it is called, so a test can change the answer after
        // SetUp.
        h.copy = [this, note](Document&) -> Error {
            note("copy");
            return copyError;
        };
        h.clear = [=](Document&) { note("clear"); };
        h.paste = [=](Document&) { note("paste"); };
        h.canPaste = [this](Document&) {
            // Counted so that a test can tell how often the clipboard is asked.
            ++pasteQueries;
            return clipboardHasText;
        };
        h.selectAll = [=](Document&) { note("selectAll"); };
        h.sendEmail = [=](Document&) { note("sendEmail"); };
        h.dimensions = [=](Document&) { note("dimensions"); };
        h.preferencesDialog = [=](Document&) { note("preferences"); };
        h.transform = [=](Document&, int code) { note("transform " + std::to_string(code)); };
        h.helpContents = [=] { note("help"); };
        h.about = [=] { note("about"); };
    }

    // Collects the commands that appear in the menu bar and are disabled for the current document.
    // Entries with command 0 are separators and are passed over.
    std::set<uint16_t> Greyed() {
        MenuEnabling enabling = DocumentEnableMenus(*document);
        std::set<uint16_t> greyed;
        for (const MenuPopup& popup : menuBar)
            for (const MenuEntry& item : popup.items)
                if (item.command != 0 && !enabling.Enabled(item.command))
                    greyed.insert(item.command);
        return greyed;
    }

    Events called;
    Error copyError = 0;
    bool clipboardHasText = false;
    int pasteQueries = 0;
};

const std::set<uint16_t> effects{31, 32, 33, 34, 35, 36, 37, 38};
// With no history, there is nothing to step to.
const std::initializer_list<uint16_t> noSteps{commandStepBack, commandStepForward};

// Takes the set by value, so the shared constant `effects` stays unchanged and calls can be
// nested.
std::set<uint16_t> With(std::set<uint16_t> set, std::initializer_list<uint16_t> more) {
    set.insert(more);
    return set;
}

TEST_F(Commands, PencilGreysCopyingAndEffectsButOffersPaste) {
    document->now.tool = toolPencil;
    Float(3, 3); // even a floating page does not help a drawing tool
    clipboardHasText = true;
    // Undo is greyed because `windowDirty` is not set; the tests that set it no longer list Undo.
    EXPECT_EQ(Greyed(),
              With(With(effects, {commandUndo, commandCut, commandCopy, commandClear}), noSteps));
    // Building the whole menu state asks the clipboard just once.
    EXPECT_EQ(pasteQueries, 1);
    clipboardHasText = false;
    EXPECT_EQ(Greyed(), With(With(effects, {commandUndo, commandCut, commandCopy, commandClear,
                                            commandPaste}),
                             noSteps));
}

TEST_F(Commands, FloatingTextCanBeCopiedButNotTransformed) {
    for (int16_t tool : {toolText, toolBigText}) {
        document->now.tool = tool;
        Float(3, 3);
        // Cut, Copy and Clear are missing from the greyed set, so they are offered. Paste is
        // greyed because the clipboard reports no text.
        EXPECT_EQ(Greyed(), With(With(effects, {commandUndo, commandPaste}), noSteps)) << tool;
    }
}

TEST_F(Commands, AFloatingSelectionOffersEverything) {
    Float(3, 3);
    document->windowDirty = true;
    clipboardHasText = true;
    // With a selection floating, the window dirty and text on the clipboard, only the two history
    // steps remain grey.
    EXPECT_EQ(Greyed(), std::set<uint16_t>(noSteps));
}

TEST_F(Commands, NothingFloatingGreysCopyingAndEffectsEvenForSelect) {
    document->windowDirty = true;
    EXPECT_EQ(Greyed(),
              With(With(effects, {commandCut, commandCopy, commandClear, commandPaste}), noSteps));
}

TEST_F(Commands, CommandsWithoutHandlerAreGreyed) {
    commandHandlers = CommandHandlers{};
    Float(3, 3);
    document->windowDirty = true;
    // Everything else favours enabling, so the empty handlers alone must be the reason for
    // refusal. The loop runs one past maxCommand to cover the upper bound too.
    for (uint16_t command = 0; command <= maxCommand + 1; ++command)
        EXPECT_FALSE(CommandEnabled(*document, command, true, commandHandlers)) << command;
    EXPECT_EQ(DocumentEnableMenus(*document).enabled, (std::array<bool, maxCommand + 1>{}));
}

TEST_F(Commands, NumbersWithoutEntryAreNeverEnabled) {
    Float(3, 3);
    document->windowDirty = true;
    // Gaps in the numbering, plus a number far beyond the table that must not be used as an index.
    for (uint16_t command : {0, 6, 10, 17, 20, 24, 30, 39, 40, 43, 1000})
        EXPECT_FALSE(CommandEnabled(*document, command, true, commandHandlers)) << command;
}

TEST_F(Commands, MenuDispatchesEachCommandToItsOperation) {
    // Cut, number 12, is absent because it has no handler of its own and is made of copy and
    // clear. The transform codes do not follow the command numbers by a fixed offset: 31 gives 10,
    // 32 gives 1 and 37 gives 8.
    const std::map<uint16_t, std::string> expected{
        {1, "new"},          {2, "open"},         {3, "save"},         {4, "saveAs"},
        {5, "exit"},         {11, "undo"},        {18, "stepBack"},    {19, "stepForward"},
        {13, "copy"},        {14, "paste"},       {15, "clear"},       {16, "selectAll"},
        {21, "sendEmail"},   {22, "dimensions"},  {23, "preferences"}, {31, "transform 10"},
        {32, "transform 1"}, {33, "transform 2"}, {34, "transform 3"}, {35, "transform 4"},
        {36, "transform 5"}, {37, "transform 8"}, {38, "transform 9"}, {41, "help"},
        {42, "about"},
    };
    for (const auto& [command, name] : expected) {
        called.clear();
        // Nothing floats and the window is not dirty, yet Undo, Copy and the transforms still run:
        // greying is left to the callers.
        DocumentMenu(*document, command);
        EXPECT_EQ(called, (Events{name})) << command;
    }
    called.clear();
    for (uint16_t command : {0, 6, 17, 30, 39, 43, 65535}) DocumentMenu(*document, command);
    EXPECT_TRUE(called.empty());
}

TEST_F(Commands, CutClearsOnlyAfterASuccessfulCopy) {
    DocumentMenu(*document, commandCut);
    EXPECT_EQ(called, (Events{"copy", "clear"}));
    called.clear();
    // Any failed copy must stop the clear, or the selection would be lost without having reached
    // the clipboard.
    copyError = 12;
    DocumentMenu(*document, commandCut);
    EXPECT_EQ(called, (Events{"copy"}));
}

TEST_F(Commands, EmptyHandlersMakeCommandsNoOps) {
    commandHandlers = CommandHandlers{};
    // `called` cannot grow with the handlers gone; what matters is that each call returns
    // normally, including Cut, which would use two of them.
    for (uint16_t command = 0; command <= maxCommand; ++command) DocumentMenu(*document, command);
    EXPECT_TRUE(called.empty());
}

TEST(Accelerators, TheTableOfKeysAndControlCharacters) {
    // Ctrl with a letter arrives as the letter's position in the alphabet: Ctrl+N is 14 and Ctrl+Z
    // is 26.
    const std::map<uint8_t, uint16_t> characters{
        {14, commandNew},       {15, commandOpen},        {19, commandSave},
        {26, commandUndo},      {24, commandCut},         {3, commandCopy},
        {22, commandPaste},     {1, commandSelectAll},    {5, commandSendEmail},
        {4, commandDimensions}, {25, commandStepForward},
    };
    // An int counter, because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        auto found = characters.find(static_cast<uint8_t>(c));
        // Characters outside the table, plain letters included, must give 0, meaning no command.
        uint16_t want = found == characters.end() ? 0 : found->second;
        EXPECT_EQ(AcceleratorCommand(DocKey::other, static_cast<uint8_t>(c)), want) << c;
    }
    EXPECT_EQ(AcceleratorCommand(DocKey::del, 0), commandClear);
    EXPECT_EQ(AcceleratorCommand(DocKey::f1, 0), commandHelpContents);
    // Arrow and paging keys are no accelerators and stay free for other handling.
    EXPECT_EQ(AcceleratorCommand(DocKey::left, 0), 0);
    EXPECT_EQ(AcceleratorCommand(DocKey::pageDown, 0), 0);
}

TEST_F(Commands, AcceleratorsTakeTheKeyButRunOnlyEnabledCommands) {
    UseFakeTools();
    // Nothing floats: Ctrl+C, Ctrl+X and Delete are taken and do nothing.
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 3));
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 24));
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::del, 0));
    EXPECT_TRUE(called.empty());
    EXPECT_TRUE(fake::Only({"key"}).empty());

    Float(3, 3);
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 3));
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::f1, 0));
    clipboardHasText = true;
    EXPECT_TRUE(DocumentAccelerator(*document, DocKey::other, 22));
    // Only the calls made after Float appear, in the order of the keys.
    EXPECT_EQ(called, (Events{"copy", "help", "paste"}));

    // The plain letter c is not the control character 3, so it is left for normal typing.
    EXPECT_FALSE(DocumentAccelerator(*document, DocKey::other, 'c'));
    EXPECT_FALSE(DocumentAccelerator(*document, DocKey::left, 0));
}

TEST(MenuBar, FivePopupsWithEveryCommandOnce) {
    ASSERT_EQ(menuBar.size(), 5u);
    const char* titles[] = {"&File", "&Edit", "E&mail", "E&ffects", "&Help"};
    // A multiset, so that a command listed twice would fail the comparison; a set would hide it.
    std::multiset<uint16_t> commands;
    for (size_t i = 0; i < menuBar.size(); ++i) {
        EXPECT_STREQ(menuBar[i].title, titles[i]);
        for (const MenuEntry& item : menuBar[i].items)
            if (item.command != 0) commands.insert(item.command);
    }
    EXPECT_EQ(commands,
              (std::multiset<uint16_t>{1,  2,  3,  4,  5,  11, 12, 13, 14, 15, 16, 18, 19,
                                       21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 38, 41, 42}));
}

TEST(MenuBar, TheEditPopupIsTheContextMenu) {
    const MenuPopup& edit = menuBar[editPopupIndex];
    std::vector<std::string> texts;
    // A separator is written as "-" here, so its own text is never read.
    for (const MenuEntry& item : edit.items) texts.push_back(item.command ? item.text : "-");
    EXPECT_EQ(texts, (std::vector<std::string>{"&Undo\tCtrl+Z", "Step &Back\tCtrl+Alt+Z",
                                               "Step &Forward\tCtrl+Y", "-", "Cu&t\tCtrl+X",
                                               "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Cl&ear\tDel",
                                               "-", "Select &All\tCtrl+A"}));
}

TEST(MenuBar, ItemsInOrderWithTheirTextsAndSeparators) {
    using Items = std::vector<std::pair<uint16_t, std::string>>;
    const Items expected[] = {
        {{1, "&New\tCtrl+N"},
         {2, "&Open...\tCtrl+O"},
         {0, "-"},
         {3, "&Save\tCtrl+S"},
         {4, "Save &As..."},
         {0, "-"},
         {5, "E&xit"}},
        {{11, "&Undo\tCtrl+Z"},
         {18, "Step &Back\tCtrl+Alt+Z"},
         {19, "Step &Forward\tCtrl+Y"},
         {0, "-"},
         {12, "Cu&t\tCtrl+X"},
         {13, "&Copy\tCtrl+C"},
         {14, "&Paste\tCtrl+V"},
         {15, "Cl&ear\tDel"},
         {0, "-"},
         {16, "Select &All\tCtrl+A"}},
        {{21, "&Send Email\tCtrl+E"},
         {0, "-"},
         {22, "&Dimensions...\tCtrl+D"},
         {23, "&Preferences..."}},
        {{31, "In&vert"},
         {0, "-"},
         {32, "Flip &Horizontal"},
         {33, "Flip &Vertical"},
         {0, "-"},
         {34, "Rotate &Right"},
         {35, "Rotate &Left"},
         {36, "Rotate &180"},
         {0, "-"},
         {37, "&Explode"},
         {38, "&Implode"}},
        {{41, "Contents...\tF1"}, {0, "-"}, {42, "About Typloom..."}},
    };
    // Stops the test on a mismatch, since the loop below uses the same index for `expected`.
    ASSERT_EQ(menuBar.size(), std::size(expected));
    for (size_t i = 0; i < menuBar.size(); ++i) {
        Items items;
        for (const MenuEntry& item : menuBar[i].items)
            items.emplace_back(item.command, item.command ? item.text : "-");
        EXPECT_EQ(items, expected[i]) << menuBar[i].title;
    }
}
