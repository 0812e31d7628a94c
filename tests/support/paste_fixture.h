#pragma once

// The Select tool's fixture with the Paste command wired and a clipboard in memory, and a
// grey scale of two characters: blank for the lighter half, `dark` for the darker.

#include "exchange/clip.h"
#include "memory_clipboard.h"
#include "prefs/fonts.h"
#include "select_fixture.h"
#include "window/commands.h"
#include "window/edit_wiring.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PasteTest : public SelectTest {
protected:
    explicit PasteTest(uint8_t dark) : dark(dark) {}

    void SetUp() override {
        SelectTest::SetUp();
        ASSERT_EQ(InitClipFormats(), 0u);
        WireEditCommands(commandHandlers);
        savedGrayChars = grayChars;
        for (int g = 0; g < 256; ++g) grayChars[static_cast<size_t>(g)] = g < 128 ? ' ' : dark;
    }
    void TearDown() override {
        grayChars = savedGrayChars;
        SelectTest::TearDown();
    }

    // The clipboard holds `bytes` of one kind only; then the Paste command.
    void Paste(ClipKind kind, const std::vector<uint8_t>& bytes) {
        clipboard.data.clear();
        clipboard.data[kind] = bytes;
        DocumentMenu(*document, commandPaste);
    }
    void PasteText(const std::string& text) {
        Paste(ClipKind::text, std::vector<uint8_t>(text.begin(), text.end()));
    }

    MemoryClipboard clipboard;

private:
    uint8_t dark;
    std::array<uint8_t, 256> savedGrayChars{};
};
