#pragma once

#include "convert/table.h"

#include <cstdint>

// What the two table conversions share: the bytes that end cells and rows, the message for a
// table that does not fit, and how a rule preference is read.

constexpr int tooLargeTable = 431;
constexpr uint8_t tab = 9;
constexpr uint8_t carriageReturn = 13;
constexpr uint8_t lineFeed = 10;

// Values above allRules (or below noRules) are taken as allRules.
inline int RuleMode(int mode) {
    return mode >= noRules && mode <= allRules ? mode : allRules;
}
