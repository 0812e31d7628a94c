#pragma once

#include "base/messages.h"

#include "memory_clipboard.h"
#include "memory_files.h"
#include "memory_settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Quiet stand-ins for the ports, so that a fuzz target runs the core's own code on its input and
// nothing else: no boxes, no disk. Each installs itself while it lives. Files, settings and the
// clipboard are the tests' own doubles in memory.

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

// Stops the run with the fuzzer's crash report when a property does not hold.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
