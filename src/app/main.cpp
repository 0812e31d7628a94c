// Typloom: start-up, the event loop, and the preferences saved on the way out.
#include "app/cli/command_line.h"
#include "app/cli/editor_display.h"
#include "app/cli/qt_command_line.h"
#include "app/cli/qt_editor_display.h"
#include "app/window/program.h"

#include "files/file_association.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // An option first: convert and print, without a window.
    if (IsCommandLine(argc, argv)) return RunWindowCommandLine(argc, argv);
    if (!EditorHasDisplay(argc, argv)) return 1;
    EditorDisplayGuard displayGuard;
    QApplication app(argc, argv);
    displayGuard.Done();
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Typloom"));
    // The window's app id on Wayland (and its desktop file hint on X11) names our desktop
    // entry, so the desktop shows its icon and can pin it; the entry's StartupWMClass names it
    // too, for the X11 window class.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(typloomDesktopFileName));

    Program program;
    QStringList arguments = QApplication::arguments().mid(1);
    // "typloom -- NAME" opens a file whose name starts with "--".
    if (!arguments.isEmpty() && arguments.front() == QStringLiteral("--")) arguments.removeFirst();
    if (!program.Start(arguments)) return 1;
    const int code = app.exec();
    // The loop ends with 0 once the document was closed (File > Exit or the close box).
    if (code == 0) program.SavePreferences();
    return 0;
}
