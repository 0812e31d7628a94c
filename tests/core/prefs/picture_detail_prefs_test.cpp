// The Picture Detail remembered beside the preferences record, and the picture characters'
// darkness and shapes as Dither and Shapes take them.
#include "prefs/picture_detail_prefs.h"

#include "memory_settings_store.h"
#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/picture_characters.h"
#include "prefs/preferences.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_storage.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

class PictureDetailStorageTest : public testing::Test {
protected:
    void SetUp() override {
        preferences = Preferences{};
        pictureDetail = PictureDetail{};
    }
    void TearDown() override {
        preferences = Preferences{};
        pictureDetail = PictureDetail{};
    }
    void StoreDetail(std::vector<uint8_t> bytes) { store.values[pictureDetailValueName] = bytes; }

    RecordingMessages messages;
    MemorySettingsStore store;
};

PictureDetail Detail(uint8_t kind, uint8_t invert, int brightness, int contrast, int gamma) {
    PictureDetail detail;
    detail.kind = kind;
    detail.invert = invert;
    detail.brightness = static_cast<int16_t>(brightness);
    detail.contrast = static_cast<int16_t>(contrast);
    detail.gamma = static_cast<int16_t>(gamma);
    return detail;
}

TEST_F(PictureDetailStorageTest, SavedBesideTheRecordWhichKeepsItsSizeAndBytes) {
    pictureDetail = Detail(detailShapes, 1, -30, 45, 180);
    ASSERT_EQ(SavePreferences(), 0u);
    EXPECT_TRUE(messages.shown.empty());
    // The preferences record is what it always was; the detail is a value of its own.
    const PreferencesRecord record = PreferencesToRecord(Preferences{});
    ASSERT_EQ(store.values.count(prefsValueName), 1u);
    EXPECT_EQ(store.values[prefsValueName], std::vector<uint8_t>(record.begin(), record.end()));
    EXPECT_EQ(store.values[pictureDetailValueName],
              (std::vector<uint8_t>{1, detailShapes, 1, 0, 0xE2, 0xFF, 45, 0, 180, 0}));

    pictureDetail = PictureDetail{};
    EXPECT_EQ(LoadPreferences(), 0u);
    EXPECT_EQ(pictureDetail, Detail(detailShapes, 1, -30, 45, 180));
}

TEST_F(PictureDetailStorageTest, NothingStoredKeepsTone) {
    pictureDetail = Detail(detailDither, 1, 5, 5, 50);
    // Without a preferences record too: the detail is read on its own.
    StoreDetail({1, detailDither, 0, 0, 10, 0, 0, 0, 100, 0});
    EXPECT_EQ(LoadPreferences(), settingsNotFound);
    EXPECT_EQ(pictureDetail, Detail(detailDither, 0, 10, 0, 100));

    store.values.clear();
    pictureDetail = PictureDetail{};
    LoadPreferences();
    EXPECT_EQ(pictureDetail, PictureDetail{});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PictureDetailStorageTest, ForeignOrDamagedValuesLeaveTheDefaultQuietly) {
    const std::vector<std::vector<uint8_t>> values = {
        {},                                  // empty
        {2, 1, 0, 0, 0, 0, 0, 0, 100, 0},    // a later version
        {1, 1, 0, 0, 0, 0, 0, 0, 100},       // cut short
        {1, 1, 0, 0, 0, 0, 0, 0, 100, 0, 7}, // one byte too long
    };
    for (const auto& value : values) {
        StoreDetail(value);
        pictureDetail = PictureDetail{};
        LoadPictureDetail();
        EXPECT_EQ(pictureDetail, PictureDetail{}) << value.size();
    }
    store.values.erase(pictureDetailValueName);
    store.readError = EIO;
    LoadPictureDetail();
    EXPECT_EQ(pictureDetail, PictureDetail{});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PictureDetailStorageTest, StoredValuesAreBroughtIntoTheirRanges) {
    // Kind 9, invert 5, brightness 300, contrast -32768, gamma 2.
    StoreDetail({1, 9, 5, 0, 0x2C, 0x01, 0x00, 0x80, 2, 0});
    LoadPictureDetail();
    EXPECT_EQ(pictureDetail, Detail(detailTone, 1, 100, -100, 10));
}

TEST_F(PictureDetailStorageTest, AFailedWriteIsShownOnce) {
    // The record's own failure is the one shown; nothing more is tried.
    store.writeError = EACCES;
    EXPECT_EQ(SavePreferences(), Error{EACCES});
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(store.writes, 1);
    // The detail alone failing is shown once too.
    messages.shown.clear();
    EXPECT_EQ(SavePictureDetail(), Error{EACCES});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::strerror(EACCES));
}

class PictureCharactersTest : public testing::Test {
protected:
    void SetUp() override {
        saved = {preferences, charPixels, charShapes, grayChars, fontWidth, fontHeight};
        preferences = Preferences{};
    }
    void TearDown() override {
        preferences = saved.prefs;
        charPixels = saved.pixels;
        charShapes = saved.shapes;
        grayChars = saved.chars;
        fontWidth = saved.width;
        fontHeight = saved.height;
    }
    struct Saved {
        Preferences prefs;
        std::array<int16_t, 256> pixels;
        std::array<std::array<int16_t, shapeParts>, 256> shapes;
        std::array<uint8_t, 256> chars;
        int32_t width, height;
    } saved{};
};

TEST_F(PictureCharactersTest, ShapesAreCountedPartByPartFromTheDrawnCells) {
    // Two cells of 4 x 8 pixels side by side: code 0 with its left column black, code 1 with
    // its bottom row black.
    Offscreen grid;
    ASSERT_EQ(MyCreateOffscreen(grid, 4 * 16, 8 * 16, 1), 0u);
    for (int y = 0; y < 8; ++y) OffscreenSetPixel(grid, 0, y, offBlack);
    for (int x = 4; x < 8; ++x) OffscreenSetPixel(grid, x, 7, offBlack);
    MeasureCharShapes(grid, 4, 8, 16);
    // Parts are 2 x 2 pixels: two columns across, four rows down.
    EXPECT_EQ(charShapes[0], (std::array<int16_t, shapeParts>{2, 0, 2, 0, 2, 0, 2, 0}));
    EXPECT_EQ(charShapes[1], (std::array<int16_t, shapeParts>{0, 0, 0, 0, 0, 0, 2, 2}));
    EXPECT_EQ(charShapes[2], (std::array<int16_t, shapeParts>{}));
}

TEST_F(PictureCharactersTest, TheSetWithItsDarknessAndPartsOnTheSetsScale) {
    fontWidth = 4;
    fontHeight = 8;
    preferences.grayscaleCharacters = Preferences::TextField<256>(" .#.");
    charPixels[' '] = 2;
    charPixels['.'] = 6;
    charPixels['#'] = 18;
    charShapes['.'] = {0, 0, 0, 0, 0, 0, 4, 0};
    charShapes['#'].fill(2);
    charShapes['#'][0] = 4;
    grayChars.fill('.');
    const PictureCharacters characters = MakePictureCharacters();
    EXPECT_EQ(characters.grayChars, grayChars);
    // Each character once, in the set's order; darkness from the lightest (2) to the darkest
    // (18) of the set.
    ASSERT_EQ(characters.glyphs.size(), 3u);
    EXPECT_EQ(characters.glyphs[0].code, ' ');
    EXPECT_EQ(characters.glyphs[0].darkness, 0);
    EXPECT_EQ(characters.glyphs[1].code, '.');
    EXPECT_EQ(characters.glyphs[1].darkness, 4 * 255 / 16);
    EXPECT_EQ(characters.glyphs[2].darkness, 255);
    // A part of 4 pixels with all 4 black would make the cell of 32 pixels all black: 32, on
    // the scale (32 - 2) * 255 / 16.
    EXPECT_EQ(characters.glyphs[1].parts[6], 30 * 255 / 16);
    EXPECT_EQ(characters.glyphs[1].parts[0], -2 * 255 / 16);
    EXPECT_EQ(characters.glyphs[2].parts[0], 30 * 255 / 16);
    EXPECT_EQ(characters.glyphs[2].parts[1], 14 * 255 / 16);
}

} // namespace
