/*
 * Checks the byte-for-byte mapping of TextTranslate by range: control codes, printable ASCII, a
 * sample of the upper half, and then all 256 codes for output that is plain text. The last test
 * checks that the length given is respected.
 */
#include "convert/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// Translates a buffer of one byte, so a result can't depend on neighbouring bytes.
uint8_t Translated(int code) {
    uint8_t byte = static_cast<uint8_t>(code);
    TextTranslate(&byte, 1);
    return byte;
}

TEST(TextTranslate, ControlCodesBecomeSpacesButLineBreaksAndTabsStay) {
    for (int code = 0; code < 0x20; ++code) {
        uint8_t expected = ' ';
        if (code == '\t' || code == '\n' || code == '\r') expected = static_cast<uint8_t>(code);
        // Code 0x03 is the one control code that turns into something other than a space: it
        // becomes a line break.
        if (code == 0x03) expected = '\r';
        EXPECT_EQ(Translated(code), expected) << "code " << code;
    }
    EXPECT_EQ(Translated(0x7F), ' ');
}

TEST(TextTranslate, PrintableAsciiIsUnchanged) {
    for (int code = 0x20; code <= 0x7E; ++code) EXPECT_EQ(Translated(code), code);
}

TEST(TextTranslate, UpperHalfFoldsToLookAlikes) {
    struct Case {
        int in;
        char out;
    };
    // One byte always gives one byte, so 0xC6 becomes a single 'A' and the text keeps its length.
    const Case cases[] = {
        {0x80, ' '},  {0x82, ','},  {0x83, 'f'}, {0x85, '.'}, {0x8A, 'S'}, {0x8C, 'O'}, {0x8D, ' '},
        {0x91, '\''}, {0x92, '\''}, {0x93, '"'}, {0x94, '"'}, {0x96, '-'}, {0x97, '-'}, {0x99, 't'},
        {0x9F, 'Y'},  {0xA0, ' '},  {0xA9, 'c'}, {0xAE, 'R'}, {0xB0, 'o'}, {0xBF, '?'}, {0xC0, 'A'},
        {0xC6, 'A'},  {0xC7, 'C'},  {0xD1, 'N'}, {0xD7, 'x'}, {0xD8, '0'}, {0xDF, 'B'}, {0xE0, 'a'},
        {0xE9, 'e'},  {0xF0, 'd'},  {0xF1, 'n'}, {0xF7, '-'}, {0xFC, 'u'}, {0xFF, 'y'},
    };
    for (const Case& c : cases) EXPECT_EQ(Translated(c.in), c.out) << std::hex << c.in;
}

TEST(TextTranslate, EveryResultSurvivesPlainTextMail) {
    for (int code = 0; code < 256; ++code) {
        const uint8_t out = Translated(code);
        const bool plain =
            (out >= 0x20 && out <= 0x7E) || out == '\t' || out == '\n' || out == '\r';
        // int{out} prints the result as a number, since a uint8_t would be streamed as a
        // character.
        EXPECT_TRUE(plain) << "code " << code << " gives " << int{out};
    }
}

TEST(TextTranslate, WorksInPlaceOverTheGivenLengthOnly) {
    // 0xE9 stands both inside and beyond the length of 4: the first turns into 'e', the last two
    // must stay.
    std::array<uint8_t, 6> text = {0xE9, 0x93, 0x03, '\t', 0xE9, 0xE9};
    TextTranslate(text.data(), 4);
    EXPECT_EQ(text, (std::array<uint8_t, 6>{'e', '"', '\r', '\t', 0xE9, 0xE9}));
    TextTranslate(nullptr, 0);
}

} // namespace
