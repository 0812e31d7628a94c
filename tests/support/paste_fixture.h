#pragma once

// The Select tool's fixture with a clipboard in memory for the Paste command, and a
// grey scale of two characters: blank for the lighter half, `dark` for the darker.

#include "commands/commands.h"
#include "exchange/clip.h"
#include "memory_clipboard.h"
#include "prefs/fonts.h"
#include "select_fixture.h"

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
        RunCommand(document, commandPaste);
    }
    void PasteText(const std::string& text) {
        Paste(ClipKind::text, std::vector<uint8_t>(text.begin(), text.end()));
    }

    MemoryClipboard clipboard;

private:
    uint8_t dark;
    std::array<uint8_t, 256> savedGrayChars{};
};
