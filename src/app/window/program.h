#pragma once

#include "app/ports/qt_desktop.h"

#include <QStringList>

#include <memory>

class MainWindow;

// The program between QApplication and its event loop: installs the Qt ports, then starts up
// in order (clipboard format, preferences, the display font's cell, the window, the first
// document); the font catalogue and the darkness tables follow once the first frame is under
// way, or at the first input, whichever comes first; then the file-type association check and
// the About box. Destroying it closes the About and help windows and takes the ports down
// before what they stand for.
class Program {
public:
    // `desktop` names the folders and helper programs of the association check; left empty,
    // the user's own.
    explicit Program(QtDesktop::Setup desktop = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up. `arguments` are the command line after the program's name: all of them,
    // joined by single spaces, are one path to open; none gives an untitled document. False
    // when the program cannot run at all (the failure was shown).
    bool Start(const QStringList& arguments);
    // After the event loop ended normally.
    void SavePreferences();

    MainWindow* Window() const;

private:
    struct Services;
    std::unique_ptr<Services> parts;
};
