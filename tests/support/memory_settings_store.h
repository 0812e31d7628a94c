/*
 * Code that uses the settings port reads and writes a map here while the object lives. A test can
 * fill or inspect that map directly, force failures through the error fields and check the write
 * count.
 */
#pragma once

#include "ports/settings_store.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// A settings-store double: values held in memory, installed for its lifetime. `readError` and
// `writeError`, when set, are what the next reads and writes fail with.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() { SetSettingsStore(this); }
    ~MemorySettingsStore() override { SetSettingsStore(nullptr); }

    Error Read(const std::string& name, uint8_t* buffer, size_t& size) override {
        if (readError) return readError;
        auto found = values.find(name);
        if (found == values.end()) return settingsNotFound;
        const std::vector<uint8_t>& stored = found->second;
        // `size` comes in as the buffer's capacity and goes out as the bytes copied: 10 stored
        // bytes with room for 4 give 4 bytes and settingsMoreData.
        const size_t delivered = std::min(stored.size(), size);
        if (delivered > 0) std::memcpy(buffer, stored.data(), delivered);
        size = delivered;
        return stored.size() > delivered ? settingsMoreData : 0;
    }

    Error Write(const std::string& name, const uint8_t* data, size_t size) override {
        // Counted before the error check, so a failed write counts too, though it leaves the
        // stored value unchanged.
        ++writes;
        if (writeError) return writeError;
        values[name].assign(data, data + size);
        return 0;
    }

    std::string Location() const override { return location; }

    std::map<std::string, std::vector<uint8_t>> values;
    std::string location;
    Error readError = 0;
    Error writeError = 0;
    int writes = 0;
};
