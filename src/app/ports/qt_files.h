#pragma once

#include "ports/files_port.h"

#include <QPointer>
#include <QWidget>

// The files port on Qt: QFile for reading, QSaveFile (unbuffered, every write and the commit
// checked, cancelled on failure) for writing, QFileDialog for Open and Save As. Failure texts
// name the file and give the platform's reason.
class QtFiles final : public FilesPort {
public:
    // `owner` is the window the Save As dialog belongs to (the Open dialog has none).
    explicit QtFiles(QWidget* owner = nullptr) : owner(owner) {}
    void SetOwner(QWidget* window) { owner = window; }

    // Read a megabyte at a time when watched, into a buffer that grows as it is filled: a file
    // the watch stops early takes only the memory of what was read.
    FileStatus ReadWatched(const std::string& path, uint64_t maxSize, std::vector<uint8_t>& bytes,
                           const ReadWatch& watch) override;
    FileStatus WriteFile(const std::string& path, const uint8_t* bytes, size_t size) override;
    // The file's device, inode, size and modification time.
    FileStamp Stamp(const std::string& path) override;
    std::optional<std::string> OpenDialog() override;
    std::optional<std::string> SaveAsDialog(const std::string& proposed,
                                            const std::string& defaultExtension) override;

    // The dialogs' filters: each pattern also in lower case, "*.*" as "*" (every file).
    static QStringList NameFilters();

private:
    QPointer<QWidget> owner;
};
