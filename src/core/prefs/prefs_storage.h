#pragma once

#include "base/error.h"

// The name the preferences record is stored under.
inline constexpr const char* prefsValueName = "Preferences";

// Lays the stored record over `preferences` and brings the fields other code relies on into
// range. Nothing stored is no error for the user: the defaults stay, silently, and the store's
// result (settingsNotFound) is returned. A record from a later version, or one longer than the
// layout, is used after message 404; the result is then settingsMoreData for the longer one.
Error LoadPreferences();

// Writes `preferences` whole as the current layout. A failure is shown once and returned.
Error SavePreferences();
