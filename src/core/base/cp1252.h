#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Windows-1252, the code page of the cells wherever text meets the outside world (glyphs,
// clipboard text, mail).

// False for the five codes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D); the
// painter draws those as a blank.
bool Cp1252Assigned(uint8_t byte);

// The character of a byte. An unassigned code maps to the control character of the same
// number, as the system's own conversion does, so that it survives a round trip.
char32_t Cp1252ToUnicode(uint8_t byte);

// The byte of a character, or `replacement` when the code page has none for it.
uint8_t UnicodeToCp1252(char32_t character, uint8_t replacement = '?');

// Whole texts. Decoding never fails; encoding replaces every character without a byte, and
// every malformed UTF-8 sequence, by `replacement`.
std::string Cp1252ToUtf8(const uint8_t* bytes, size_t size);
std::vector<uint8_t> Utf8ToCp1252(std::string_view text, uint8_t replacement = '?');
