#pragma once

#include "document/document.h"
#include "files/doc_files.h"
#include "ports/qt_files.h"

#include "memory_files.h"
#include "page_text.h"
#include "recording_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

// The real files port in a folder of its own, with the shim's faults confined to that folder
// and disarmed after each test.
class FileFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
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

    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    void Put(const std::string& path, const std::string& bytes) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

    std::string Contents(const std::string& path) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) return "<missing>";
        return file.readAll().toStdString();
    }

    // Everything in the folder: a temporary file left behind would show here.
    QStringList Entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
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

    QTemporaryDir folder;
    QtFiles files;
    RecordingMessages messages;
    RecordingDocumentWindow window;
};
