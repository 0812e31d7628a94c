#pragma once

#include "ports/settings_store.h"

#include <string>

// The editor's stored preferences read without Qt, so that `typloom` takes the same defaults
// as the editor without loading it: the "Preferences" value of the [General] section of the
// settings file the editor writes (Orvane/Typloom.conf in the user's configuration folder),
// in the form that file stores a byte array. Read only: the command line never writes them.
class CliSettingsStore final : public SettingsStore {
public:
    // The file to read; by default the editor's.
    explicit CliSettingsStore(std::string file = DefaultFile());

    Error Read(const std::string& name, uint8_t* buffer, size_t& size) override;
    Error Write(const std::string& name, const uint8_t* data, size_t size) override;
    std::string Location() const override { return file; }

    // $XDG_CONFIG_HOME (or ~/.config)/Orvane/Typloom.conf; empty when there is no home.
    static std::string DefaultFile();

    // The bytes of a stored byte array, from the value as the file holds it (quotes, escapes,
    // "@ByteArray(...)"). False when it is not one.
    static bool DecodeByteArray(const std::string& value, std::string& bytes);

private:
    std::string file;
};
