#pragma once

#include "base/colour.h"
#include "base/error.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Pen setting bits (Pencil, Rubber, and the Line/Circle/Rectangle pen).
constexpr uint16_t penSizeMask = 0x0FFF;
constexpr uint16_t penRound = 0x4000;
constexpr uint16_t penOffersShape = 0x8000;

constexpr int preferencesSize = 648;
constexpr int32_t preferencesLayoutVersion = 4;

// Every persistent setting. Stored as a 648-byte little-endian record; see prefs_record.cpp
// for the field offsets. The member initialisers are the built-in defaults.
struct Preferences {
    int32_t preferencesVersion = 4;
    Colour rulerColor{192, 255, 255, 0};
    Colour backColor{255, 255, 255, 0};
    Colour foreColor{0, 0, 0, 0};
    std::array<uint8_t, 8> reserved1{};
    int32_t displaySize = 9;
    int32_t bigTextSize = 12;
    int16_t defaultWidth = 74;
    int16_t defaultHeight = 24;
    int16_t textJustification = 0;
    int16_t selectTransparent = 0;
    uint16_t pencilParam = 1 | penRound | penOffersShape;
    uint16_t rubberParam = 1 | penOffersShape;
    uint16_t drawParam = 1;
    int16_t tipNumber = 1;
    std::array<uint8_t, 2> reserved2{};
    int16_t bigTextJustification = 0;
    uint8_t toolCharacter = '*';
    uint8_t bigTextBold = 0;
    uint8_t bigTextItalic = 0;
    uint8_t bigTextAuto = 1;
    uint8_t circleAuto = 1;
    uint8_t lineAuto = 1;
    uint8_t pencilAuto = 0;
    uint8_t rectangleAuto = 1;
    uint8_t pictureSquish = 2;
    uint8_t allowNonASCII = 0;
    uint8_t compounds = 1;
    uint8_t horiRuleMode = 3;
    uint8_t vertRuleMode = 2;
    std::array<char, 32> displayFont = TextField<32>("Courier New");
    std::array<char, 32> bigTextFont = TextField<32>("Arial");
    std::array<char, 256> messagePrefix =
        TextField<256>("Please view in a fixed-width font such as Courier.");
    std::array<char, 256> grayscaleCharacters = TextField<256>(" `'~!:;=*&%j3$S84UAR#@HNM");
    std::array<uint8_t, 7> padding{};

    template <size_t N> static constexpr std::array<char, N> TextField(const char* text) {
        std::array<char, N> field{};
        for (size_t i = 0; i + 1 < N && text[i]; ++i) field[i] = text[i];
        return field;
    }

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// The program-wide settings, and the Preferences dialog's working copy.
extern Preferences preferences;
extern Preferences newPrefs;

// The message prefix of `preferences` up to its terminating 0 (or the whole field without one).
std::string_view MessagePrefix();

// The built-in picture character sets, null-terminated.
extern const char defaultAChars[];
extern const char defaultBChars[];
