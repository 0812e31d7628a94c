#pragma once

// The document's file commands against files, messages and a main window held in memory, with
// no document open and the default preferences before and after each test.

#include "document/document.h"
#include "files/doc_files.h"
#include "prefs/preferences.h"

#include "memory_files.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <string>

class DocumentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        theDocument.reset();
        preferences = Preferences{};
    }
    void TearDown() override {
        theDocument.reset();
        preferences = Preferences{};
    }

    // The document opened from `path` holding `text`.
    Document& Open(const std::string& path, const std::string& text) {
        files.Put(path, text);
        EXPECT_EQ(DocumentOpen(path), 0u);
        EXPECT_TRUE(theDocument);
        return *theDocument;
    }

    RecordingMessages messages;
    MemoryFiles files;
    RecordingDocumentWindow window;
};
