#pragma once

#include "ports/settings_store.h"

// The settings store on QSettings: organisation "Orvane", application "Typloom", in the user's
// scope (the registry on Windows, an INI file under the user's config folder elsewhere). Each
// value is a byte array under its name.
class QtSettingsStore final : public SettingsStore {
public:
    Error Read(const std::string& name, uint8_t* buffer, size_t& size) override;
    Error Write(const std::string& name, const uint8_t* data, size_t size) override;
};
