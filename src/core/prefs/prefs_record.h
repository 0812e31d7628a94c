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

// Lays the first `size` bytes of `record` over the stored form of `prefs` (at most 648 bytes are
// taken): a shorter record from an earlier layout replaces only its own length, byte for byte,
// and the rest keeps what `prefs` held. Text fields left without a terminating null get one in
// their last byte.
void PreferencesFromRecord(Preferences& prefs, const uint8_t* record, size_t size);
