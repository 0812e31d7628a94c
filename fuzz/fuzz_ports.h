#pragma once

#include "base/messages.h"
#include "ports/clipboard_port.h"
#include "ports/files_port.h"
#include "ports/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Quiet stand-ins for the ports, so that a fuzz target runs the core's own code on its input and
// nothing else: no boxes, no disk. Each installs itself while it lives.

// Counts the boxes instead of showing them; questions are cancelled.
class CountingMessages final : public MessagesPort {
public:
    CountingMessages() { SetMessagesPort(this); }
    ~CountingMessages() override { SetMessagesPort(nullptr); }
    AlertAnswer Alert(AlertIcon, AlertButtons buttons, const std::string&) override {
        ++shown;
        return buttons == AlertButtons::ok ? AlertAnswer::ok : AlertAnswer::cancel;
    }
    int shown = 0;
};

// Files held in memory; the dialogs are always cancelled.
class MemoryFileStore final : public FilesPort {
public:
    MemoryFileStore() { SetFilesPort(this); }
    ~MemoryFileStore() override { SetFilesPort(nullptr); }

    FileStatus ReadFile(const std::string& path, uint64_t maxSize,
                        std::vector<uint8_t>& bytes) override {
        auto it = files.find(path);
        if (it == files.end()) return {ENOENT, ""};
        if (it->second.size() > maxSize) return {EFBIG, ""};
        bytes = it->second;
        return {};
    }
    FileStatus WriteFile(const std::string& path, const uint8_t* bytes, size_t size) override {
        files[path].assign(bytes, bytes + size);
        return {};
    }
    std::optional<std::string> OpenDialog() override { return std::nullopt; }
    std::optional<std::string> SaveAsDialog(const std::string&, const std::string&) override {
        return std::nullopt;
    }

    std::map<std::string, std::vector<uint8_t>> files;
};

// Named values held in memory.
class MemoryValueStore final : public SettingsStore {
public:
    MemoryValueStore() { SetSettingsStore(this); }
    ~MemoryValueStore() override { SetSettingsStore(nullptr); }

    Error Read(const std::string& name, uint8_t* buffer, size_t& size) override {
        auto found = values.find(name);
        if (found == values.end()) return settingsNotFound;
        const size_t delivered = std::min(found->second.size(), size);
        if (delivered) std::memcpy(buffer, found->second.data(), delivered);
        size = delivered;
        return found->second.size() > delivered ? settingsMoreData : 0;
    }
    Error Write(const std::string& name, const uint8_t* data, size_t size) override {
        values[name].assign(data, data + size);
        return 0;
    }

    std::map<std::string, std::vector<uint8_t>> values;
};

// Stops the run with the fuzzer's crash report when a property does not hold.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// A clipboard that offers one block of each kind it was given.
class MemoryClipStore final : public ClipboardPort {
public:
    MemoryClipStore() { SetClipboardPort(this); }
    ~MemoryClipStore() override { SetClipboardPort(nullptr); }

    Error RegisterPageFormat(const std::string&, int& format) override {
        format = 0xC000;
        return 0;
    }
    Error Open() override { return 0; }
    Error Empty() override {
        blocks.clear();
        return 0;
    }
    Error Put(ClipKind kind, std::vector<uint8_t> bytes) override {
        blocks[kind] = std::move(bytes);
        return 0;
    }
    Error Fetch(ClipKind kind, std::vector<uint8_t>& bytes) override {
        auto found = blocks.find(kind);
        if (found == blocks.end()) return ENODATA;
        bytes = found->second;
        return 0;
    }
    Error Close() override { return 0; }
    bool Has(ClipKind kind) const override { return blocks.count(kind) != 0; }

    std::map<ClipKind, std::vector<uint8_t>> blocks;
};
