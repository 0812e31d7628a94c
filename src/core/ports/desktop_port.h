#pragma once

#include "base/error.h"

#include <string>
#include <vector>

// The desktop integration port: what the file-type association needs of the desktop. Paths
// are UTF-8 and absolute. The application implements it for freedesktop desktops; tests use an
// in-memory double. The port shows nothing: the caller reports a failure once.

// The outcome of a step: 0, or an error number with the text that says what failed (an empty
// text shows the system's text for the number).
struct DesktopStatus {
    Error error = 0;
    std::string text;
};

class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    // The running program's full path; an error when the system cannot tell.
    virtual DesktopStatus ProgramPath(std::string& path) = 0;
    // Inside Flatpak or Snap the sandbox owns the program's desktop integration.
    virtual bool Sandboxed() = 0;
    // The user's data folder (XDG_DATA_HOME) and configuration folder (XDG_CONFIG_HOME).
    virtual std::string DataHome() = 0;
    virtual std::string ConfigHome() = 0;
    // The system's data folders (XDG_DATA_DIRS) and configuration folders (XDG_CONFIG_DIRS),
    // the most important first.
    virtual std::vector<std::string> DataDirs() = 0;
    virtual std::vector<std::string> ConfigDirs() = 0;
    // The desktops of the session (XDG_CURRENT_DESKTOP), as they are named there.
    virtual std::vector<std::string> CurrentDesktops() = 0;
    // The executable file a command names (an absolute path, or a bare name searched for in
    // PATH) with its links resolved; empty when there is none.
    virtual std::string ExecutableFile(const std::string& command) = 0;
    // The whole file into `bytes`; false when it cannot be read (reports nothing).
    virtual bool ReadFile(const std::string& path, std::string& bytes) = 0;
    // Replaces the file with `bytes`, making its folders; all or nothing.
    virtual DesktopStatus WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Runs a helper program with `arguments`, never through a shell, and waits a bounded time
    // for it. Succeeds only when it ran and ended with status 0.
    virtual DesktopStatus RunHelper(const std::string& program,
                                    const std::vector<std::string>& arguments) = 0;
    // The program's icon as scalable vector graphics.
    virtual std::string IconSvg() = 0;
};

// The port in use; null until the application or a test installs one (the check then does
// nothing).
DesktopPort* Desktop();
void SetDesktopPort(DesktopPort* port);
