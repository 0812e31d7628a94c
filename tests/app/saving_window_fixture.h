#pragma once

#include "window_fixture.h"

#include "app/ports/qt_files.h"
#include "files/doc_files.h"
#include "ports/files_port.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <string>
#include <vector>

// A test window whose document is saved through the real file port into a folder of its own.
class SavingWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetFilesPort(&files);
    }
    void TearDown() override {
        SetFilesPort(nullptr);
        WindowTest::TearDown();
    }

    // Saves the document to a new file and returns its lines (without CR LF).
    std::vector<std::string> SaveAndRead(Document& document) {
        const QString path = folder.filePath("saved.tlm");
        const std::string name = path.toStdString();
        std::memcpy(document.file.data(), name.c_str(), name.size() + 1);
        document.windowFiled = true;
        EXPECT_EQ(DocumentSave(document), 0u);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        std::vector<std::string> lines;
        for (const QByteArray& line : bytes.split('\n'))
            if (!line.isEmpty()) lines.push_back(line.chopped(1).toStdString());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        return lines;
    }

    QtFiles files;
    QTemporaryDir folder;
};
