/*
 * Answers desktop queries from public fields that a test fills beforehand, and logs writes and
 * helper runs for it to check afterwards. WriteFile and RunHelper log each attempt before looking
 * for a planned failure, so failed attempts appear too. When no failure is planned, both can
 * change `files`, which ReadFile then reads back.
 */
#pragma once

#include "ports/desktop_port.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A desktop double: files in a map, helper programs recorded and answered from a table.
// Installs itself while it lives.
class MemoryDesktop final : public DesktopPort {
public:
    MemoryDesktop() { SetDesktopPort(this); }
    // Clears the port whichever object is installed, so two of these should not overlap in
    // lifetime.
    ~MemoryDesktop() override { SetDesktopPort(nullptr); }

    DesktopStatus ProgramPath(std::string& path) override {
        // The path is filled in even when `pathStatus` reports a failure.
        path = programPath;
        return pathStatus;
    }
    bool Sandboxed() override { return sandboxed; }
    std::string DataHome() override { return "/home/u/.local/share"; }
    std::string ConfigHome() override { return "/home/u/.config"; }
    std::vector<std::string> DataDirs() override { return dataDirs; }
    std::vector<std::string> ConfigDirs() override { return configDirs; }
    std::vector<std::string> CurrentDesktops() override { return currentDesktops; }
    // Programs are the paths of `programs`, a bare name the one in /usr/bin.
    std::string ExecutableFile(const std::string& command) override {
        // "xdg-mime" is looked up as "/usr/bin/xdg-mime", so `programs` must hold full paths. An
        // empty result means not found.
        const std::string path =
            command.find('/') == std::string::npos ? "/usr/bin/" + command : command;
        return programs.count(path) ? path : std::string();
    }
    bool ReadFile(const std::string& path, std::string& bytes) override {
        const auto found = files.find(path);
        // A missing file leaves `bytes` as it was; an empty file succeeds.
        if (found == files.end()) return false;
        bytes = found->second;
        return true;
    }
    DesktopStatus WriteFile(const std::string& path, const std::string& bytes) override {
        writes.push_back(path);
        const auto failure = writeFailures.find(path);
        // A planned failure returns before the store, so earlier contents of the file survive.
        if (failure != writeFailures.end()) return failure->second;
        files[path] = bytes;
        return {};
    }
    DesktopStatus RunHelper(const std::string& program,
                            const std::vector<std::string>& arguments) override {
        runs.push_back({program, arguments});
        const auto failure = helperFailures.find(program);
        // Returning here also skips the files a successful helper would leave.
        if (failure != helperFailures.end()) return failure->second;
        // What the real helpers leave behind.
        if (program == "update-mime-database")
            files[DataHome() + "/mime/application/x-typloom.xml"] = "<built/>";
        // Arguments {"default", "a.desktop", "text/plain"} leave the line "text/plain=a.desktop".
        // The whole file is replaced, so only the latest association remains. The program must be
        // given by this bare name; a full path is logged but writes nothing.
        if (program == "xdg-mime" && arguments.size() == 3)
            files[ConfigHome() + "/mimeapps.list"] =
                "[Default Applications]\n" + arguments[2] + "=" + arguments[1] + "\n";
        return {};
    }
    std::string IconSvg() override { return "<svg/>"; }

    struct Run {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::string programPath = "/opt/typloom/typloom";
    std::vector<std::string> dataDirs{"/usr/local/share", "/usr/share"};
    std::vector<std::string> configDirs{"/etc/xdg"};
    std::vector<std::string> currentDesktops;
    std::set<std::string> programs;
    DesktopStatus pathStatus;
    bool sandboxed = false;
    std::map<std::string, std::string> files;
    // Keyed by exact path, and `helperFailures` by the program string as passed to RunHelper. An
    // entry applies to every matching call until the test removes it.
    std::map<std::string, DesktopStatus> writeFailures;
    std::map<std::string, DesktopStatus> helperFailures;
    std::vector<std::string> writes;
    std::vector<Run> runs;
};
