#pragma once

#include "app/ports/qt_fonts.h"

#include <QGuiApplication>

// One application for the whole run, on the offscreen platform unless one was chosen, and the
// system's fonts as the fonts port.
inline QtFonts& SystemFonts() {
    static int argc = 1;
    static char name[] = "typloom_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static QtFonts fonts;
    SetFontsPort(&fonts);
    return fonts;
}
