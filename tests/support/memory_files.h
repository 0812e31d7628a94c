#pragma once

#include "ports/doc_window_port.h"
#include "ports/files_port.h"

#include "recording_view_fw.h"

#include <cerrno>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// An in-memory file system behind the files port, with scripted dialog answers. Installs
// itself while it lives.
class MemoryFiles final : public FilesPort {
public:
    MemoryFiles() { SetFilesPort(this); }
    ~MemoryFiles() override { SetFilesPort(nullptr); }

    // A watch is shown the whole file at once.
    FileStatus ReadWatched(const std::string& path, uint64_t maxSize, std::vector<uint8_t>& bytes,
                           const ReadWatch& watch) override {
        ++reads;
        if (folders.count(path)) return {EISDIR, ""};
        if (unreadable.count(path)) return {EACCES, ""};
        if (huge.count(path)) return {EFBIG, ""};
        auto it = files.find(path);
        if (it == files.end()) return {ENOENT, ""};
        if (it->second.size() > maxSize) return {EFBIG, ""};
        if (watch && !it->second.empty() && !watch(it->second.data(), it->second.size())) {
            ++stoppedReads;
            return {ECANCELED, ""};
        }
        bytes = it->second;
        return {};
    }

    FileStatus WriteFile(const std::string& path, const uint8_t* bytes, size_t size) override {
        ++writes;
        if (writeError) return {writeError, writeText};
        if (folders.count(path)) return {EISDIR, ""};
        files[path].assign(bytes, bytes + size);
        ++versions[path];
        return {};
    }

    // A file's stamp changes with every write, ours or another program's (Put), and two files
    // never have the same one (their inodes differ).
    FileStamp Stamp(const std::string& path) override {
        if (!files.count(path)) return {};
        FileStamp stamp;
        stamp.known = true;
        stamp.inode = std::hash<std::string>{}(path);
        stamp.modifiedNs = versions[path];
        return stamp;
    }

    std::optional<std::string> OpenDialog() override {
        ++openDialogs;
        return Next();
    }

    std::optional<std::string> SaveAsDialog(const std::string& proposed,
                                            const std::string& defaultExtension) override {
        saveAsProposals.push_back(proposed);
        std::optional<std::string> answer = Next();
        // A name typed without an extension gets the default one, as the real dialog does.
        if (answer && answer->find('.', answer->find_last_of('/') + 1) == std::string::npos)
            *answer += "." + defaultExtension;
        return answer;
    }

    std::string Text(const std::string& path) const {
        auto it = files.find(path);
        return it == files.end() ? std::string()
                                 : std::string(it->second.begin(), it->second.end());
    }
    void Put(const std::string& path, const std::string& text) {
        files[path].assign(text.begin(), text.end());
        ++versions[path];
    }

    std::map<std::string, std::vector<uint8_t>> files;
    std::map<std::string, int64_t> versions;
    std::set<std::string> folders;
    std::set<std::string> unreadable;
    // Files larger than any limit a reader may pass.
    std::set<std::string> huge;
    Error writeError = 0;
    std::string writeText;
    // Answers of the Open and Save As dialogs in turn; no value is a cancel. None left: cancel.
    std::deque<std::optional<std::string>> dialogAnswers;
    std::vector<std::string> saveAsProposals;
    int openDialogs = 0;
    int reads = 0;
    int stoppedReads = 0; // reads a watch stopped
    int writes = 0;

private:
    std::optional<std::string> Next() {
        if (dialogAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
};

// The main window's double: a recording view, the titles it was given, the questions asked
// (answered from a queue, cancel when it runs out) and the quits. Installs itself.
class RecordingDocumentWindow final : public DocumentWindowPort {
public:
    struct Question {
        std::string title;
        std::string text;
    };

    RecordingDocumentWindow() { SetDocumentWindowPort(this); }
    ~RecordingDocumentWindow() override { SetDocumentWindowPort(nullptr); }

    ViewPort* View() override { return &view; }
    void SetTitle(const std::string& title) override { titles.push_back(title); }
    AlertAnswer AskYesNoCancel(const std::string& title, const std::string& text) override {
        questions.push_back({title, text});
        if (answers.empty()) return AlertAnswer::cancel;
        AlertAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Quit() override { ++quits; }

    RecordingWindowView view;
    std::vector<std::string> titles;
    std::vector<Question> questions;
    std::deque<AlertAnswer> answers;
    int quits = 0;
};
