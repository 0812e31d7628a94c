#pragma once

#include "base/error.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

// Read results besides 0 (the whole value was read) and the store's own errors.
constexpr Error settingsNotFound = ENOENT;    // nothing is stored under the name
constexpr Error settingsMoreData = EOVERFLOW; // stored value longer than the buffer; its start read
// The store's file is far larger than any settings of ours: it is neither read nor rewritten.
constexpr Error settingsTooLarge = EFBIG;
// The store's file is not a regular file (a named pipe, a device, a socket or a folder, or a
// link to one): opening it could wait for a writer and writing would put a plain file in its
// place, so it is neither read nor written.
constexpr Error settingsNotAFile = ENODEV;

// The settings-store port: named binary values in the user's own settings, under the program's
// organisation ("Orvane") and application ("Typloom"). What is read back is untrusted: the
// store delivers bytes and their count, the caller checks the content. A store never shows
// anything to the user; the caller reports a failure once.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Reads at most `size` bytes of the value `name` into `buffer` and sets `size` to the count
    // delivered. Returns 0, settingsNotFound (buffer untouched), settingsMoreData (the first
    // `size` bytes delivered), or another error for a value the store cannot read as bytes.
    virtual Error Read(const std::string& name, uint8_t* buffer, size_t& size) = 0;
    // Creates or replaces the value `name`, and only returns 0 once it is written through.
    virtual Error Write(const std::string& name, const uint8_t* data, size_t size) = 0;
    // Where the values are kept, as the user would look for it (a file's path); may be empty.
    virtual std::string Location() const { return {}; }
};

// The store in use, null until the application installs its own at start or a test a double.
// With none nothing is read (settingsNotFound) and every write fails with ENOSYS.
SettingsStore* TheSettingsStore();
void SetSettingsStore(SettingsStore* store);
