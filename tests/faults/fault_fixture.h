#pragma once

#include "document/document.h"
#include "files/doc_files.h"

#include "memory_files.h"
#include "page_text.h"
#include "qt_folder_fixture.h"
#include "recording_messages.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

// The real files port in a folder of its own, with the shim's faults confined to that folder
// and disarmed after each test.
class FileFaultTest : public QtFolderTest {
protected:
    void SetUp() override {
        QtFolderTest::SetUp();
        if (HasFatalFailure()) return;
        SetFilesPort(&files);
        theDocument.reset();
    }
    void TearDown() override {
        Disarm();
        theDocument.reset();
        SetFilesPort(nullptr);
    }

    // Arms `fault` ("write=28", see the shim) for paths in the folder.
    void Arm(const std::string& fault) {
        setenv("TYPLOOM_FAULT_PATH", folder.path().toUtf8().constData(), 1);
        setenv("TYPLOOM_FAULT", fault.c_str(), 1);
    }
    void Disarm() {
        unsetenv("TYPLOOM_FAULT");
        unsetenv("TYPLOOM_FAULT_PATH");
    }

    void Put(const std::string& path, const std::string& bytes) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

    // A changed document filed as `path`, holding `rows`.
    Document& ChangedDocument(const std::string& path, const std::vector<std::string>& rows) {
        Error error = 0;
        Document* document = DocumentNew(error);
        EXPECT_NE(document, nullptr);
        document->now.back = PageFromRows(rows);
        EXPECT_EQ(DocBeginAction(*document), 0u);
        document->file.fill(0);
        std::memcpy(document->file.data(), path.data(), path.size());
        document->windowFiled = true;
        return *document;
    }

    RecordingMessages messages;
    RecordingDocumentWindow window;
};
