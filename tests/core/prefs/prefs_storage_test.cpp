/*
 * Loads and saves the preferences against an in-memory settings store, then checks the global
 * preferences, the stored bytes and the messages shown. Most tests plant a record, either by
 * saving or byte by byte through Store, set a read or write error where they need one, and then
 * call LoadPreferences or SavePreferences. Both functions work on the global preferences, so it is
 * put back to the defaults before a load whose result is to be judged. A settings file that the
 * store refuses is reported once, which makes the order of loads and saves matter in those tests.
 */
#include "prefs/prefs_storage.h"

#include "base/strings.h"
#include "memory_settings_store.h"
#include "prefs/preferences.h"
#include "prefs/prefs_record.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class PrefsStorageTest : public testing::Test {
protected:
    void SetUp() override { preferences = Preferences{}; }
    // The global outlives the fixture, so it is reset afterwards too, or a changed value would
    // leak into whichever test runs next.
    void TearDown() override { preferences = Preferences{}; }

    // Plants a record without going through SavePreferences, which would write version 4 over the
    // version a test has chosen.
    void Store(const Preferences& prefs, size_t size = preferencesSize) {
        const PreferencesRecord record = PreferencesToRecord(prefs);
        std::vector<uint8_t> value(record.begin(), record.end());
        // A smaller size cuts the record off, as an earlier layout would be. A larger one pads it
        // with 0xEE, a value that shows up if any of the surplus is taken into a field.
        value.resize(size, 0xEE);
        store.values[prefsValueName] = value;
    }

    bool Shown404() const {
        // Exactly one message is required, so telling the user twice fails as well as staying
        // silent.
        return messages.shown.size() == 1 && messages.shown[0].icon == AlertIcon::error &&
               messages.shown[0].text == StringText(404);
    }

    RecordingMessages messages;
    MemorySettingsStore store;
};

TEST_F(PrefsStorageTest, FirstRunKeepsTheDefaultsSilentlyAndSaveCreatesTheRecord) {
    EXPECT_EQ(LoadPreferences(), settingsNotFound);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(preferences == Preferences{});

    ASSERT_EQ(SavePreferences(), 0u);
    // The name and the 648 below are written out instead of taken from the constants. Changing
    // either constant would cut users off from settings already stored, and this test then fails.
    ASSERT_EQ(store.values.count("Preferences"), 1u);
    const std::vector<uint8_t>& value = store.values["Preferences"];
    ASSERT_EQ(value.size(), 648u);
    // Version 4 as a 32-bit number with its lowest byte first.
    EXPECT_EQ(std::vector<uint8_t>(value.begin(), value.begin() + 4),
              (std::vector<uint8_t>{4, 0, 0, 0}));
    const PreferencesRecord defaults = PreferencesToRecord(Preferences{});
    EXPECT_TRUE(std::equal(value.begin(), value.end(), defaults.begin()));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrefsStorageTest, SavedSettingsComeBackOnTheNextRun) {
    // The values set here lie within the ranges that loading enforces, such as 12 within 6 to 14
    // for displaySize. One outside would come back changed and the comparison at the end would
    // fail.
    preferences.displaySize = 12;
    preferences.toolCharacter = '#';
    preferences.defaultWidth = 120;
    preferences.pencilParam = 0xC003;
    preferences.messagePrefix = Preferences::TextField<256>("View me in a fixed font");
    preferences.reserved2 = {7, 8};
    preferences.preferencesVersion = 3; // saving writes the current layout's version
    ASSERT_EQ(SavePreferences(), 0u);
    // Copied after the save, because saving also sets the version in the global preferences from 3
    // to 4.
    Preferences saved = preferences;
    EXPECT_EQ(saved.preferencesVersion, 4);

    preferences = Preferences{};
    EXPECT_EQ(LoadPreferences(), 0u);
    EXPECT_TRUE(preferences == saved);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrefsStorageTest, RecordOfAnEarlierLayoutReplacesOnlyItsLength) {
    Preferences stored;
    stored.displaySize = 11;
    stored.vertRuleMode = 0;
    stored.bigTextFont = Preferences::TextField<32>("Liberation Sans");
    stored.messagePrefix = Preferences::TextField<256>("not to be read");
    stored.grayscaleCharacters = Preferences::TextField<256>(defaultBChars);
    // 129 is the offset at which messagePrefix starts, so the cut falls exactly between two
    // fields: bigTextFont is still stored whole, and nothing of messagePrefix is.
    Store(stored, 129);

    EXPECT_EQ(LoadPreferences(), 0u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(preferences.displaySize, 11);
    EXPECT_EQ(preferences.vertRuleMode, 0);
    EXPECT_STREQ(preferences.bigTextFont.data(), "Liberation Sans");
    // The fields beyond the cut keep what the global held before the load, here the defaults,
    // although the planted record had other texts for both.
    EXPECT_STREQ(preferences.messagePrefix.data(), Preferences{}.messagePrefix.data());
    EXPECT_STREQ(preferences.grayscaleCharacters.data(), defaultAChars);
}

TEST_F(PrefsStorageTest, LaterVersionIsToldThenUsedWithinRange) {
    Preferences stored;
    stored.preferencesVersion = 5;
    stored.displaySize = 20;
    stored.bigTextSize = 2;
    stored.defaultWidth = 200;
    Store(stored);

    // A later version of the usual length is a success with a message, while the longer record in
    // the next test also returns settingsMoreData.
    EXPECT_EQ(LoadPreferences(), 0u);
    EXPECT_TRUE(Shown404());
    EXPECT_EQ(preferences.preferencesVersion, 5);
    // The ranges apply to a later version too: 20 comes down to 14 and bigTextSize 2 goes up to 4,
    // while the width of 200 is within range and stays. The version itself is kept as stored.
    EXPECT_EQ(preferences.displaySize, 14);
    EXPECT_EQ(preferences.bigTextSize, 4);
    EXPECT_EQ(preferences.defaultWidth, 200);
}

TEST_F(PrefsStorageTest, LongerRecordIsToldAndItsFirst648BytesUsed) {
    Preferences stored;
    stored.displaySize = 7;
    stored.toolCharacter = '@';
    // 648 bytes of record followed by 52 bytes of 0xEE.
    Store(stored, 700);

    // The result is not zero, yet the fields have been loaded, so a caller must not take this
    // value to mean that the defaults are in use.
    EXPECT_EQ(LoadPreferences(), settingsMoreData);
    EXPECT_TRUE(Shown404());
    EXPECT_EQ(preferences.displaySize, 7);
    EXPECT_EQ(preferences.toolCharacter, '@');
    EXPECT_EQ(preferences.padding, (std::array<uint8_t, 7>{}));
}

TEST_F(PrefsStorageTest, CurrentOrEarlierVersionsAreNotTold) {
    // Only a version above 4 is told. Zero and negative numbers count as earlier ones and are kept
    // unchanged.
    for (int32_t version : {4, 3, 0, -1}) {
        Preferences stored;
        stored.preferencesVersion = version;
        Store(stored);
        EXPECT_EQ(LoadPreferences(), 0u);
        EXPECT_EQ(preferences.preferencesVersion, version);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrefsStorageTest, StoredFieldsAreBroughtIntoRange) {
    struct Case {
        const char* field;
        // std::function is needed here because the setters capture the value they store.
        std::function<void(Preferences&)> set;
        std::function<int(const Preferences&)> get;
        int expected;
    };
    auto width = [](int v) { return [v](Preferences& p) { p.defaultWidth = int16_t(v); }; };
    auto height = [](int v) { return [v](Preferences& p) { p.defaultHeight = int16_t(v); }; };
    // displaySize is a full int, so -2000000000 arrives unshortened and must still end at the
    // lower limit of 6.
    auto display = [](int v) { return [v](Preferences& p) { p.displaySize = v; }; };
    auto justify = [](int v) { return [v](Preferences& p) { p.textJustification = int16_t(v); }; };
    // The upper limit is 2 here but 3 for textJustification, so 3 is kept by one and lowered by
    // the other.
    auto bigJustify = [](int v) {
        return [v](Preferences& p) { p.bigTextJustification = int16_t(v); };
    };
    auto bigSize = [](int v) { return [v](Preferences& p) { p.bigTextSize = v; }; };
    // Loading keeps bit 0x4000 and the low four bits and sets 0x8000: 0x7FFF becomes 0xC00F. The
    // low part is masked, not limited to 15, as the same rule for rubberParam shows: 0x0F10 gives
    // 0x8000, not 0x800F.
    auto pencil = [](int v) { return [v](Preferences& p) { p.pencilParam = uint16_t(v); }; };
    auto rubber = [](int v) { return [v](Preferences& p) { p.rubberParam = uint16_t(v); }; };
    // Here only the low four bits survive, so the two high bits of 0xC003 are dropped and 0x0003
    // remains.
    auto draw = [](int v) { return [v](Preferences& p) { p.drawParam = uint16_t(v); }; };
    auto getWidth = [](const Preferences& p) { return int{p.defaultWidth}; };
    auto getHeight = [](const Preferences& p) { return int{p.defaultHeight}; };
    auto getDisplay = [](const Preferences& p) { return p.displaySize; };
    auto getJustify = [](const Preferences& p) { return int{p.textJustification}; };
    auto getBigJustify = [](const Preferences& p) { return int{p.bigTextJustification}; };
    auto getBigSize = [](const Preferences& p) { return p.bigTextSize; };
    // The field is unsigned, so widening it to int keeps 0x8005 positive and equal to the literal
    // in the table.
    auto getPencil = [](const Preferences& p) { return int{p.pencilParam}; };
    auto getRubber = [](const Preferences& p) { return int{p.rubberParam}; };
    auto getDraw = [](const Preferences& p) { return int{p.drawParam}; };
    const Case cases[] = {
        {"defaultWidth", width(-1), getWidth, 0},
        {"defaultWidth", width(0), getWidth, 0},
        {"defaultWidth", width(500), getWidth, 500},
        {"defaultWidth", width(501), getWidth, 500},
        {"defaultWidth", width(32767), getWidth, 500},
        {"defaultHeight", height(-3), getHeight, 0},
        {"defaultHeight", height(16000), getHeight, 16000},
        {"defaultHeight", height(16001), getHeight, 16000},
        {"displaySize", display(5), getDisplay, 6},
        {"displaySize", display(6), getDisplay, 6},
        {"displaySize", display(14), getDisplay, 14},
        {"displaySize", display(-2000000000), getDisplay, 6},
        {"displaySize", display(15), getDisplay, 14},
        {"textJustification", justify(-1), getJustify, 0},
        {"textJustification", justify(3), getJustify, 3},
        {"textJustification", justify(4), getJustify, 3},
        {"bigTextJustification", bigJustify(-5), getBigJustify, 0},
        {"bigTextJustification", bigJustify(3), getBigJustify, 2},
        {"bigTextSize", bigSize(3), getBigSize, 4},
        {"bigTextSize", bigSize(127), getBigSize, 127},
        {"bigTextSize", bigSize(128), getBigSize, 127},
        {"pencilParam", pencil(0x0005), getPencil, 0x8005},
        {"pencilParam", pencil(0x4005), getPencil, 0xC005},
        {"pencilParam", pencil(0x7FFF), getPencil, 0xC00F},
        {"rubberParam", rubber(0x4003), getRubber, 0xC003},
        {"rubberParam", rubber(0x0F10), getRubber, 0x8000},
        {"drawParam", draw(0xC003), getDraw, 0x0003},
        {"drawParam", draw(0x0FFF), getDraw, 0x000F},
    };
    for (const Case& c : cases) {
        Preferences stored;
        c.set(stored);
        Store(stored);
        // Without the reset, a load that changed nothing could pass on the value left by the row
        // before.
        preferences = Preferences{};
        EXPECT_EQ(LoadPreferences(), 0u);
        EXPECT_EQ(c.get(preferences), c.expected) << c.field;
    }
    // Checked after all rows: bringing a value into its range is never reported to the user.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrefsStorageTest, UnterminatedStoredTextsAreTerminated) {
    PreferencesRecord record = PreferencesToRecord(Preferences{});
    // Fills the 32 bytes of displayFont at offset 65, and then the 256 of messagePrefix at 129,
    // leaving no terminating zero in either. Loading gives up the last byte of each for one, hence
    // 31 and 255 characters.
    std::memset(record.data() + 65, 'F', 32);
    std::memset(record.data() + 129, 'P', 256);
    store.values[prefsValueName].assign(record.begin(), record.end());
    EXPECT_EQ(LoadPreferences(), 0u);
    EXPECT_EQ(std::string(preferences.displayFont.data()), std::string(31, 'F'));
    EXPECT_EQ(std::string(preferences.messagePrefix.data()), std::string(255, 'P'));
}

TEST_F(PrefsStorageTest, ReadFailureKeepsTheDefaultsSilently) {
    Preferences stored;
    stored.displaySize = 12;
    // A good record with a size other than the default is in place, so a load that used it in
    // spite of the error would be noticed.
    Store(stored);
    store.readError = EIO;
    EXPECT_EQ(LoadPreferences(), Error{EIO});
    EXPECT_TRUE(preferences == Preferences{});
    EXPECT_TRUE(messages.shown.empty());
}

// A settings file the store will neither read nor write over.
struct Refusal {
    // Used as the store's read or write error, and expected back unchanged from the load or save.
    Error error;
    const char* what; // how the warning describes the file
};
const Refusal refusals[] = {
    {settingsTooLarge, "This preferences file is far too large to be Typloom's"},
    {settingsNotAFile, "This preferences file is not a regular file"},
};

TEST_F(PrefsStorageTest, RefusedSettingsFileIsToldOnceByNameAndNotWrittenOver) {
    store.location = "/home/ann/.config/Orvane/Typloom.conf";
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        messages.shown.clear();
        preferences = Preferences{};
        store.readError = refusal.error;
        store.writeError = refusal.error;
        EXPECT_EQ(LoadPreferences(), refusal.error);
        EXPECT_TRUE(preferences == Preferences{});
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, AlertIcon::warning);
        // rfind with position 0 can match only at the start, so the message must begin with the
        // file's path on a line of its own, followed by the description.
        EXPECT_EQ(messages.shown[0].text.rfind(store.location + "\n" + refusal.what, 0), 0u)
            << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find("starts with its default preferences"),
                  std::string::npos);
        // Leaving says nothing more: the user was told the preferences would not be kept.
        EXPECT_EQ(SavePreferences(), refusal.error);
        // The count is still 1: the save returns the error to its caller but adds no message.
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

// The file was read at the start and became one the store refuses (a pipe put in its place):
// saving tells it once, and a second save says no more.
TEST_F(PrefsStorageTest, FileRefusedOnlyWhenSavingIsToldOnceThen) {
    store.location = "/home/ann/.config/Orvane/Typloom.conf";
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        messages.shown.clear();
        // The row before left its write error set. Both errors are cleared so that this row starts
        // with a load that succeeds.
        store.readError = 0;
        store.writeError = 0;
        Store(Preferences{});
        ASSERT_EQ(LoadPreferences(), 0u);
        // Set only after the load, so the save is the first to meet the refusal and has to report
        // it itself.
        store.writeError = refusal.error;
        EXPECT_EQ(SavePreferences(), refusal.error);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].icon, AlertIcon::warning);
        EXPECT_EQ(messages.shown[0].text.rfind(store.location + "\n" + refusal.what, 0), 0u)
            << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find("the preferences were not saved"), std::string::npos)
            << messages.shown[0].text;
        EXPECT_EQ(SavePreferences(), refusal.error);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

TEST_F(PrefsStorageTest, WriteFailureIsShownOnceAndReturned) {
    store.writeError = EACCES;
    EXPECT_EQ(SavePreferences(), Error{EACCES});
    // One attempt only; a failed write is not tried again.
    EXPECT_EQ(store.writes, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
    EXPECT_EQ(messages.shown[0].text, std::strerror(EACCES));
    EXPECT_TRUE(store.values.empty());
}

TEST(PrefsStorageWithoutStore, NothingIsReadAndSavingFailsVisibly) {
    // There is no fixture here to reset the global. Only the messages are set up, so both calls
    // run without any settings store.
    preferences = Preferences{};
    RecordingMessages messages;
    EXPECT_EQ(LoadPreferences(), settingsNotFound);
    EXPECT_TRUE(messages.shown.empty());
    // Which error is returned is left open; it only has to be one, and it has to be shown, unlike
    // the silent load above.
    EXPECT_NE(SavePreferences(), 0u);
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
