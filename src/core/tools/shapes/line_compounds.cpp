// The characters a line forms where it crosses line characters.
#include "tools/shapes/tool_line.h"

#include <array>

namespace {

constexpr char lineChars[] = "-|/\\+X*";
constexpr int numLineChars = 7;

// compound[line][under]; 0 where the line simply overwrites. Symmetric: the pair is unordered.
// clang-format off
constexpr std::array<std::array<char, numLineChars>, numLineChars> compound = {{
    //  -    |    /    \    +    X    *
    {   0,  '+',  0,   0,  '+', '*', '*'}, // -
    {  '+',  0,   0,   0,  '+', '*', '*'}, // |
    {   0,   0,   0,  'X', '*', 'X', '*'}, // /
    {   0,   0,  'X',  0,  '*', 'X', '*'}, // backslash
    {  '+', '+', '*', '*',  0,  '*', '*'}, // +
    {  '*', '*', 'X', 'X', '*',  0,  '*'}, // X
    {  '*', '*', '*', '*', '*', '*',  0 }, // *
}};
// clang-format on

// Index of a line character in lineChars, or -1.
constexpr std::array<int8_t, 256> MakeIndex() {
    std::array<int8_t, 256> index{};
    for (auto& entry : index) entry = -1;
    for (int i = 0; i < numLineChars; ++i) index[static_cast<uint8_t>(lineChars[i])] = int8_t(i);
    return index;
}
constexpr std::array<int8_t, 256> lineIndex = MakeIndex();

} // namespace

uint8_t LineCompound(uint8_t lineChar, uint8_t under) {
    const int line = lineIndex[lineChar], below = lineIndex[under];
    if (line < 0 || below < 0) return lineChar;
    const char made = compound[line][below];
    return made ? static_cast<uint8_t>(made) : lineChar;
}
