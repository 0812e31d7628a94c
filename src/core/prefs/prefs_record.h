#pragma once

#include "prefs/preferences.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The stored form of the preferences: 648 bytes, little-endian, each field at a fixed offset.
// This layout is what earlier and later versions read, so it never follows the struct's own
// memory layout.
using PreferencesRecord = std::array<uint8_t, preferencesSize>;

PreferencesRecord PreferencesToRecord(const Preferences& prefs);

// Copies the first `size` bytes of `record` (648 at most) over the stored form of `prefs`. A
// shorter record, written by an older layout, overwrites just as many bytes and leaves the rest
// of `prefs` as it was. A text field that lacks its terminating null gets one in its last byte.
void PreferencesFromRecord(Preferences& prefs, const uint8_t* record, size_t size);
