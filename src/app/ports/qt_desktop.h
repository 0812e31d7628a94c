#pragma once

#include "ports/desktop_port.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The desktop integration on a freedesktop desktop: the user's XDG folders, files written
// whole with QSaveFile, and helper programs run with QProcess (never a shell), with the same
// XDG folders in their environment so they work on the folders we read.
class QtDesktop final : public DesktopPort {
public:
    // Everything left empty comes from the running system; tests name their own folders, path
    // and helper programs.
    struct Setup {
        QString dataHome;    // XDG_DATA_HOME, else ~/.local/share
        QString configHome;  // XDG_CONFIG_HOME, else ~/.config
        QString programPath; // the running program's file
        // XDG_DATA_DIRS, XDG_CONFIG_DIRS and XDG_CURRENT_DESKTOP, else from the environment.
        std::optional<QStringList> dataDirs, configDirs, currentDesktops;
        // A helper's name (update-mime-database, xdg-mime) and the program run in its place.
        QMap<QString, QString> helpers;
        int helperTimeoutMs = 10000;
    };

    QtDesktop();
    explicit QtDesktop(Setup setup);

    DesktopStatus ProgramPath(std::string& path) override;
    bool Sandboxed() override;
    std::string DataHome() override;
    std::string ConfigHome() override;
    std::vector<std::string> DataDirs() override;
    std::vector<std::string> ConfigDirs() override;
    std::vector<std::string> CurrentDesktops() override;
    std::string ExecutableFile(const std::string& command) override;
    bool ReadFile(const std::string& path, std::string& bytes) override;
    DesktopStatus WriteFile(const std::string& path, const std::string& bytes) override;
    DesktopStatus RunHelper(const std::string& program,
                            const std::vector<std::string>& arguments) override;
    std::string IconSvg() override;

private:
    Setup setup;
};
