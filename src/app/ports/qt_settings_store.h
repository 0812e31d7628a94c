#pragma once

#include "ports/settings_store.h"

#include <QtGlobal>

// The settings store on QSettings: organisation "Orvane", application "Typloom", in the user's
// scope (the registry on Windows, an INI file under the user's config folder elsewhere). Each
// value is a byte array under its name.
class QtSettingsStore final : public SettingsStore {
public:
    Error Read(const std::string& name, uint8_t* buffer, size_t& size) override;
    Error Write(const std::string& name, const uint8_t* data, size_t size) override;
    std::string Location() const override;

    // QSettings reads and rewrites its whole file, so a file this large (ours take a few
    // kilobytes) is refused before QSettings sees it (settingsTooLarge): it would cost seconds
    // and its size again in memory at every start. So is anything but a regular file or a link
    // to one (settingsNotAFile).
    static constexpr qint64 maxFileSize = 1 << 20;
};
