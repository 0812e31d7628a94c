#pragma once

#include "base/error.h"

// The name the preferences record is stored under.
inline constexpr const char* prefsValueName = "Preferences";

// Lays the stored record over `preferences` and brings the fields other code relies on into
// range. Nothing stored is no error for the user: the defaults stay, silently, and the store's
// result (settingsNotFound) is returned. A record from a later version, or one longer than the
// layout, is used after message 404; the result is then settingsMoreData for the longer one.
// A settings file the store refuses (settingsTooLarge, settingsNotAFile) keeps the defaults
// after one warning that names it.
Error LoadPreferences();

// Writes `preferences` whole as the current layout. A failure is shown once and returned; a
// refused settings file is not warned about again when the last load warned about it.
Error SavePreferences();
