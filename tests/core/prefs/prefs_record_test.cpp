/*
 * Pins down the stored form of the preferences: 648 bytes, with little-endian numbers and
 * fixed-size text fields at set offsets. PreferencesToRecord writes a whole record.
 * PreferencesFromRecord lays the bytes it is given over a Preferences that already holds values,
 * then makes sure that each text field ends in a null. What the target held before the call
 * therefore matters: whatever a short record does not reach stays as it was.
 */
#include "prefs/prefs_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The range is not checked, so offset plus size must stay within the record.
std::vector<uint8_t> Bytes(const PreferencesRecord& record, size_t offset, size_t size) {
    return std::vector<uint8_t>(record.begin() + offset, record.begin() + offset + size);
}

// The text must not be longer than the field. The zeros after it make the comparison cover the
// unused part of the field too.
std::vector<uint8_t> TextBytes(const std::string& text, size_t fieldSize) {
    std::vector<uint8_t> bytes(fieldSize, 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

TEST(PreferencesRecord, DefaultsSitAtTheirOffsets) {
    const PreferencesRecord record = PreferencesToRecord(Preferences{});
    struct Case {
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // The entries follow on from each other without a gap, from offset 0 to 641 + 7 = 648, so
    // every byte of the record is compared. Multi-byte values have their low byte first: the
    // pencil's 0xC001 is stored as 01 C0.
    const Case cases[] = {
        {0, {4, 0, 0, 0}},       // version
        {4, {192, 255, 255, 0}}, // ruler colour
        {8, {255, 255, 255, 0}}, // back colour
        {12, {0, 0, 0, 0}},      // fore colour
        {16, std::vector<uint8_t>(8, 0)},
        {24, {9, 0, 0, 0}},       // display size
        {28, {12, 0, 0, 0}},      // Big Text size
        {32, {74, 0, 24, 0}},     // default width, height
        {36, {0, 0, 0, 0}},       // text justification, transparent
        {40, {0x01, 0xC0}},       // pencil: size 1, round, shape offered
        {42, {0x01, 0x80}},       // rubber: size 1, square, shape offered
        {44, {0x01, 0x00}},       // draw pen
        {46, {1, 0, 0, 0, 0, 0}}, // tip number, reserved, Big Text justification
        {52, {'*', 0, 0, 1, 1, 1, 0, 1, 2, 0, 1, 3, 2}},
        {65, TextBytes("Courier New", 32)},
        {97, TextBytes("Arial", 32)},
        {129, TextBytes("Please view in a fixed-width font such as Courier.", 256)},
        {385, TextBytes(defaultAChars, 256)},
        {641, std::vector<uint8_t>(7, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(record, c.offset, c.bytes.size()), c.bytes) << "offset " << c.offset;
}

TEST(PreferencesRecord, DefaultPictureSetIsSetA) {
    EXPECT_STREQ(Preferences{}.grayscaleCharacters.data(), defaultAChars);
    // Spelled out in full because the offset tests compare with the same constants and would not
    // notice a change to them.
    EXPECT_STREQ(defaultAChars, " `'~!:;=*&%j3$S84UAR#@HNM");
    EXPECT_STREQ(defaultBChars, " .`'^\"-!~=?+j%3$95&8SDX#NB@");
}

// Every field different from its default and from its neighbours.
Preferences Unusual() {
    Preferences prefs;
    prefs.preferencesVersion = -2;
    prefs.rulerColor = {1, 2, 3, 4};
    prefs.backColor = {5, 6, 7, 8};
    prefs.foreColor = {9, 10, 11, 12};
    prefs.reserved1 = {13, 14, 15, 16, 17, 18, 19, 20};
    // Four different bytes, so a wrong byte order would show: they are stored as 04 03 02 01.
    prefs.displaySize = 0x01020304;
    prefs.bigTextSize = 100;
    // A negative and a large value, to check both bytes of a 16-bit field: -2 is stored as FE FF,
    // and 16000, which is 0x3E80, as 80 3E.
    prefs.defaultWidth = -2;
    prefs.defaultHeight = 16000;
    prefs.textJustification = 3;
    prefs.selectTransparent = 1;
    prefs.pencilParam = 0xC005;
    prefs.rubberParam = 0x8007;
    prefs.drawParam = 0x0009;
    prefs.tipNumber = 0x1234;
    prefs.reserved2 = {0xAB, 0xCD};
    prefs.bigTextJustification = 2;
    prefs.toolCharacter = '#';
    prefs.bigTextBold = 1;
    prefs.bigTextItalic = 1;
    // The flags are set to the reverse of their defaults, so one that was not carried over would
    // show up as its default.
    prefs.bigTextAuto = 0;
    prefs.circleAuto = 0;
    prefs.lineAuto = 0;
    prefs.pencilAuto = 1;
    prefs.rectangleAuto = 0;
    prefs.pictureSquish = 1;
    prefs.allowNonASCII = 1;
    prefs.compounds = 0;
    prefs.horiRuleMode = 1;
    prefs.vertRuleMode = 0;
    prefs.displayFont = Preferences::TextField<32>("Liberation Mono");
    prefs.bigTextFont = Preferences::TextField<32>("Liberation Sans");
    prefs.messagePrefix = Preferences::TextField<256>("Best in a monospaced font.");
    prefs.grayscaleCharacters = Preferences::TextField<256>(defaultBChars);
    // Padding is kept like any other field, so it needs values other than zero to be tested.
    prefs.padding = {1, 2, 3, 4, 5, 6, 7};
    return prefs;
}

TEST(PreferencesRecord, FieldsAreLittleEndianAtTheirOffsets) {
    const PreferencesRecord record = PreferencesToRecord(Unusual());
    struct Case {
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {0, {0xFE, 0xFF, 0xFF, 0xFF}},
        {4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {16, {13, 14, 15, 16, 17, 18, 19, 20}},
        {24, {0x04, 0x03, 0x02, 0x01, 100, 0, 0, 0}},
        {32, {0xFE, 0xFF, 0x80, 0x3E, 3, 0, 1, 0}},
        {40, {0x05, 0xC0, 0x07, 0x80, 0x09, 0x00, 0x34, 0x12, 0xAB, 0xCD, 2, 0}},
        {52, {'#', 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0}},
        {65, TextBytes("Liberation Mono", 32)},
        {97, TextBytes("Liberation Sans", 32)},
        {129, TextBytes("Best in a monospaced font.", 256)},
        {385, TextBytes(defaultBChars, 256)},
        {641, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(record, c.offset, c.bytes.size()), c.bytes) << "offset " << c.offset;
}

TEST(PreferencesRecord, RoundTripKeepsEveryFieldIncludingReservedBytes) {
    const Preferences original = Unusual();
    const PreferencesRecord record = PreferencesToRecord(original);
    Preferences loaded;
    PreferencesFromRecord(loaded, record.data(), record.size());
    EXPECT_TRUE(loaded == original);
    // Comparing the bytes as well catches a difference in a field that the comparison of the
    // structures might pass over.
    EXPECT_EQ(PreferencesToRecord(loaded), record);
}

TEST(PreferencesRecord, ShorterRecordReplacesOnlyItsOwnLength) {
    const PreferencesRecord stored = PreferencesToRecord(Unusual());
    Preferences prefs;
    // 129 is where the message prefix starts, so the cut falls exactly between two fields: all
    // before it comes from the stored record, all from there on stays at the default.
    PreferencesFromRecord(prefs, stored.data(), 129);
    const PreferencesRecord merged = PreferencesToRecord(prefs);
    const PreferencesRecord defaults = PreferencesToRecord(Preferences{});
    EXPECT_EQ(Bytes(merged, 0, 129), Bytes(stored, 0, 129));
    EXPECT_EQ(Bytes(merged, 129, 648 - 129), Bytes(defaults, 129, 648 - 129));
    EXPECT_STREQ(prefs.messagePrefix.data(), "Please view in a fixed-width font such as Courier.");
    EXPECT_STREQ(prefs.bigTextFont.data(), "Liberation Sans");
}

TEST(PreferencesRecord, CutInsideAFieldKeepsItsOtherBytes) {
    Preferences stored;
    stored.defaultWidth = 0x0203;
    stored.displaySize = 0x0A0B0C0D;
    const PreferencesRecord record = PreferencesToRecord(stored);
    Preferences prefs;
    prefs.defaultWidth = 0x0110;
    prefs.displaySize = 0x01020304;
    // Offset 32 holds the low byte of the width and 33 the high byte. A length of 33 brings in
    // only the stored 03, and the held 01 stays above it, giving 0x0103. The display size at 24 to
    // 27 is replaced whole.
    PreferencesFromRecord(prefs, record.data(), 33);
    EXPECT_EQ(prefs.defaultWidth, 0x0103);
    EXPECT_EQ(prefs.displaySize, 0x0A0B0C0D);

    // The display size already equals the stored one, so its two low bytes are replaced by the
    // same values.
    PreferencesFromRecord(prefs, record.data(), 26);
    EXPECT_EQ(prefs.displaySize, 0x0A0B0C0D);
    // With a different value held, the same 26 bytes now show the mix: 0D and 0C replace the two
    // low bytes, and the high 01 02 stays.
    prefs.displaySize = 0x01020304;
    PreferencesFromRecord(prefs, record.data(), 26);
    EXPECT_EQ(prefs.displaySize, 0x01020C0D);
}

TEST(PreferencesRecord, CutInsideATextFieldMixesItsBytes) {
    // 65 bytes lead up to the display font and 5 reach into it. They replace "Couri" and leave "er
    // New" in place.
    std::vector<uint8_t> record(70, 0);
    std::memcpy(record.data() + 65, "MonoX", 5);
    Preferences prefs;
    PreferencesFromRecord(prefs, record.data(), record.size());
    // Five stored bytes, then the rest of the held "Courier New" with its null.
    EXPECT_STREQ(prefs.displayFont.data(), "MonoXer New");
}

TEST(PreferencesRecord, LongerRecordContributesItsFirst648Bytes) {
    const PreferencesRecord first = PreferencesToRecord(Unusual());
    std::vector<uint8_t> record(first.begin(), first.end());
    // The 52 added bytes are not zero, so any that were read would disturb the comparison.
    record.resize(700, 0xEE);
    Preferences prefs;
    PreferencesFromRecord(prefs, record.data(), record.size());
    EXPECT_TRUE(prefs == Unusual());
}

TEST(PreferencesRecord, EmptyRecordChangesNothing) {
    Preferences prefs = Unusual();
    // With a length of 0 a null pointer is accepted, and the values held are kept.
    PreferencesFromRecord(prefs, nullptr, 0);
    EXPECT_TRUE(prefs == Unusual());
}

TEST(PreferencesRecord, UnterminatedTextFieldsAreTerminatedInTheirLastByte) {
    PreferencesRecord record = PreferencesToRecord(Preferences{});
    // Each fill takes up its whole field and leaves no null in it. Loading gives up the last
    // character for one, so 32 bytes read back as 31 characters and 256 as 255; without it,
    // reading the text would run past the field.
    std::memset(record.data() + 65, 'a', 32);
    std::memset(record.data() + 97, 'b', 32);
    std::memset(record.data() + 129, 'c', 256);
    std::memset(record.data() + 385, 'd', 256);
    Preferences prefs;
    PreferencesFromRecord(prefs, record.data(), record.size());
    EXPECT_EQ(std::string(prefs.displayFont.data()), std::string(31, 'a'));
    EXPECT_EQ(std::string(prefs.bigTextFont.data()), std::string(31, 'b'));
    EXPECT_EQ(std::string(prefs.messagePrefix.data()), std::string(255, 'c'));
    EXPECT_EQ(std::string(prefs.grayscaleCharacters.data()), std::string(255, 'd'));
    // The padding after the last field is untouched by the terminating.
    EXPECT_EQ(prefs.padding, (std::array<uint8_t, 7>{}));
}

TEST(PreferencesRecord, TerminatedTextFieldsKeepTheirBytesAfterTheNull) {
    PreferencesRecord record = PreferencesToRecord(Preferences{});
    std::memset(record.data() + 65, 'a', 32);
    // The null at index 3 already ends the text, so the last byte is not overwritten and the bytes
    // behind the null stay as they were stored.
    record[65 + 3] = 0;
    Preferences prefs;
    PreferencesFromRecord(prefs, record.data(), record.size());
    EXPECT_STREQ(prefs.displayFont.data(), "aaa");
    EXPECT_EQ(prefs.displayFont[31], 'a');
}

} // namespace
