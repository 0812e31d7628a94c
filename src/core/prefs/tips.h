#pragma once

#include <cstdint>

// The About box's tips, strings 700 to 720, shown in turn across starts.
constexpr int16_t tipCount = 21;
constexpr int firstTipString = 700;

// Advances preferences.tipNumber (after 21 comes 1; so does anything out of range, as a fresh
// or damaged record may hold) and returns the string number of the tip it now names.
int AboutNextTip();
