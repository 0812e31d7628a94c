// Typloom: start-up, the event loop, and the preferences saved on the way out.
#include "window/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Typloom"));

    Program program;
    if (!program.Start(QApplication::arguments().mid(1))) return 1;
    const int code = app.exec();
    // The loop ends with 0 once the document was closed (File > Exit or the close box).
    if (code == 0) program.SavePreferences();
    return 0;
}
