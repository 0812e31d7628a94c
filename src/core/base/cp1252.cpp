/*
 * Converts between code page bytes and UTF-8 by way of single code points. Decoding looks up each
 * byte and appends its character; encoding reads one sequence at a time and searches for its byte.
 * Both directions share one table for 0x80 to 0x9F, so they cannot disagree.
 */
#include "base/cp1252.h"

#include <array>

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1 and maps to itself. Zero marks the
// unassigned codes.
constexpr std::array<char16_t, 32> upperControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

// Each branch puts the high bits in the lead byte and six bits in every byte after it: 0x20AC
// becomes E2 82 AC. Surrogates are not checked here.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`, advancing it; returns false (one byte consumed) for a
// malformed, overlong or surrogate sequence.
bool NextUtf8(std::string_view text, size_t& i, char32_t& c) {
    const auto lead = static_cast<uint8_t>(text[i++]);
    if (lead < 0x80) {
        c = lead;
        return true;
    }
    int extra;
    // The smallest code point that needs this length. C0 80 would decode to 0, below 0x80, and is
    // refused as overlong.
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // Reads ahead on a copy, so a failure leaves `i` just past the lead and the following bytes
    // are tried again: a text ending in E2 82 gives two replacements.
    size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size()) return false;
        const auto next = static_cast<uint8_t>(text[j]);
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i = j;
    return true;
}

} // namespace

bool Cp1252Assigned(uint8_t byte) {
    return byte < 0x80 || byte > 0x9F || upperControls[byte - 0x80] != 0;
}

char32_t Cp1252ToUnicode(uint8_t byte) {
    if (byte < 0x80 || byte > 0x9F) return byte;
    const char16_t mapped = upperControls[byte - 0x80];
    return mapped ? mapped : char32_t{byte};
}

uint8_t UnicodeToCp1252(char32_t character, uint8_t replacement) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<uint8_t>(character);
    // Only unassigned codes map to themselves: 0x81 stays 0x81, but character 0x80 is replaced,
    // because byte 0x80 already means 0x20AC.
    if (character >= 0x80 && character <= 0x9F)
        return upperControls[character - 0x80] == 0 ? static_cast<uint8_t>(character) : replacement;
    for (size_t i = 0; i < upperControls.size(); ++i)
        if (upperControls[i] != 0 && upperControls[i] == character)
            return static_cast<uint8_t>(0x80 + i);
    return replacement;
}

std::string Cp1252ToUtf8(const uint8_t* bytes, size_t size) {
    std::string out;
    // A lower bound only, as a byte can grow to three.
    out.reserve(size);
    for (size_t i = 0; i < size; ++i) AppendUtf8(out, Cp1252ToUnicode(bytes[i]));
    return out;
}

std::vector<uint8_t> Utf8ToCp1252(std::string_view text, uint8_t replacement) {
    std::vector<uint8_t> out;
    // Enough for any input: each pass consumes at least one byte and adds exactly one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        out.push_back(NextUtf8(text, i, c) ? UnicodeToCp1252(c, replacement) : replacement);
    }
    return out;
}
