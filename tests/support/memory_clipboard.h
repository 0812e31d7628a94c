#pragma once

#include "ports/clipboard_port.h"

#include <cerrno>
#include <map>
#include <string>
#include <vector>

// A clipboard double: an in-memory store of the four kinds that installs itself while it
// lives. It checks the open-fetch-close discipline (a call out of turn fails with EBADF and is
// counted in `misuses`), and each operation can be made to fail with a chosen error number.
class MemoryClipboard final : public ClipboardPort {
public:
    MemoryClipboard() { SetClipboardPort(this); }
    ~MemoryClipboard() override { SetClipboardPort(nullptr); }

    Error RegisterPageFormat(const std::string& name, int& format) override {
        registeredName = name;
        format = registerError ? 0 : 0xC123;
        return registerError;
    }
    Error Open() override {
        if (openError) return openError;
        if (open) return Misuse();
        open = true;
        ++opens;
        return 0;
    }
    Error Empty() override {
        if (!open) return Misuse();
        if (emptyError) return emptyError;
        data.clear();
        return 0;
    }
    Error Put(ClipKind kind, std::vector<uint8_t> bytes) override {
        if (!open) return Misuse();
        if (putError) return putError;
        data[kind] = std::move(bytes);
        return 0;
    }
    Error Fetch(ClipKind kind, std::vector<uint8_t>& bytes) override {
        if (!open) return Misuse();
        if (fetchError) return fetchError;
        auto found = data.find(kind);
        if (found == data.end()) return ENODATA;
        bytes = found->second;
        return 0;
    }
    Error Close() override {
        if (!open) return Misuse();
        open = false;
        ++closes;
        return closeError;
    }
    bool Has(ClipKind kind) const override {
        ++hasQueries;
        return data.count(kind) != 0;
    }

    // Bytes as a string, for short comparisons.
    std::string Bytes(ClipKind kind) const {
        auto found = data.find(kind);
        return found == data.end() ? std::string()
                                   : std::string(found->second.begin(), found->second.end());
    }

    std::map<ClipKind, std::vector<uint8_t>> data;
    std::string registeredName;
    bool open = false;
    int opens = 0;
    int closes = 0;
    int misuses = 0;
    mutable int hasQueries = 0; // every Has, which is how the program asks what is there
    Error registerError = 0;
    Error openError = 0;
    Error emptyError = 0;
    Error putError = 0;
    Error fetchError = 0;
    Error closeError = 0;

private:
    Error Misuse() {
        ++misuses;
        return EBADF;
    }
};
