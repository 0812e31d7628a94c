/*
 * Checks the conversion between code page 1252 and Unicode, first byte by byte in both directions
 * and then for whole texts by way of UTF-8. The byte tests establish that each of the 256 codes
 * has its own character, and the text test builds on that by converting a mixed sample out and
 * back. A character that has no byte comes back as a replacement, '?' unless the caller names
 * another.
 */
#include "base/cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, UpperControlRangeMapsToItsCharacters) {
    const struct {
        uint8_t byte;
        char32_t character;
    } cases[] = {
        {0x80, U'\u20AC'}, {0x82, U'\u201A'}, {0x83, U'\u0192'}, {0x85, U'\u2026'},
        {0x8A, U'\u0160'}, {0x8C, U'\u0152'}, {0x8E, U'\u017D'}, {0x91, U'\u2018'},
        {0x93, U'\u201C'}, {0x96, U'\u2013'}, {0x97, U'\u2014'}, {0x99, U'\u2122'},
        {0x9C, U'\u0153'}, {0x9E, U'\u017E'}, {0x9F, U'\u0178'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.character) << int(c.byte);
        EXPECT_EQ(UnicodeToCp1252(c.character), c.byte) << int(c.byte);
        EXPECT_TRUE(Cp1252Assigned(c.byte));
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<uint8_t>(byte);
        EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(b)), b) << byte;
    }
    // ASCII and Latin-1 map to themselves.
    EXPECT_EQ(Cp1252ToUnicode('A'), U'A');
    EXPECT_EQ(Cp1252ToUnicode(0xE9), U'\u00E9');
    EXPECT_EQ(Cp1252ToUnicode(0xA0), U'\u00A0');
}

TEST(Cp1252, UnassignedCodesAreKnown) {
    int unassigned = 0;
    for (int byte = 0; byte < 256; ++byte)
        if (!Cp1252Assigned(static_cast<uint8_t>(byte))) {
            ++unassigned;
            // An unassigned code maps to the code point of the same number, 0x81 to U+0081, which
            // lets these bytes come back unchanged in the round trip.
            EXPECT_EQ(Cp1252ToUnicode(static_cast<uint8_t>(byte)), char32_t(byte));
        }
    EXPECT_EQ(unassigned, 5);
    for (uint8_t byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_FALSE(Cp1252Assigned(byte));
}

TEST(Cp1252, CharactersWithoutAByteAreReplaced) {
    EXPECT_EQ(UnicodeToCp1252(U'\u0080'), '?'); // the byte 0x80 is the euro sign instead
    EXPECT_EQ(UnicodeToCp1252(U'\u4E2D'), '?');
    EXPECT_EQ(UnicodeToCp1252(U'\U0001F600', '#'), '#');
    EXPECT_EQ(UnicodeToCp1252(U'\u0100'), '?');
}

TEST(Cp1252, WholeTextsToAndFromUtf8) {
    const uint8_t bytes[] = {'c', 'a', 'f', 0xE9, ' ', 0x80, ' ', 0x93, 'x', 0x94};
    const std::string utf8 = Cp1252ToUtf8(bytes, sizeof bytes);
    EXPECT_EQ(utf8, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
    EXPECT_EQ(Utf8ToCp1252(utf8), std::vector<uint8_t>(bytes, bytes + sizeof bytes));

    // Malformed, overlong, surrogate and cut-off sequences each become one replacement.
    EXPECT_EQ(Utf8ToCp1252("a\xFF"
                           "b"),
              (std::vector<uint8_t>{'a', '?', 'b'}));
    // One mark stands for each byte that cannot be decoded: two for the overlong C0 AF, three for
    // the surrogate ED A0 80.
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), (std::vector<uint8_t>{'?', '?'}));
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), (std::vector<uint8_t>{'?', '?', '?'}));
    EXPECT_EQ(Utf8ToCp1252("x\xE2\x82"), (std::vector<uint8_t>{'x', '?', '?'}));
    // Well-formed UTF-8 is consumed as one character, so these four bytes give a single mark.
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), (std::vector<uint8_t>{'?'}));
    EXPECT_EQ(Cp1252ToUtf8(nullptr, 0), "");
}

} // namespace
