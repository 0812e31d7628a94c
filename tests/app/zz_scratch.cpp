/*
 * Paints a sample document with the real fonts port, prints the cell size and saves the canvas as
 * a picture to look at; it makes no checks of its own.
 */
#include "window_fixture.h"
#include "ports/qt_fonts.h"
#include "prefs/fonts.h"
namespace {
using Scratch = WindowTest;
TEST_F(Scratch, Dump) {
    QtFonts fonts; SetFontsPort(&fonts);
    CalculateFontGrays();
    printf("cell %d x %d\n", fontWidth, fontHeight);
    Document& document = Show({"Hello, world! The quick brown fox", "jumps over the lazy dog, 0123456789", "\x80\xe9\xff ~!@#$%^&*()|||||WWWWW", "  /\\_/\\  ", " ( o.o ) ", "  > ^ <"}, 700, 300);
    document.placingShown = true; document.titleIndex = 9; document.detailIndex = 10;
    Paint().save("/tmp/gen/canvas.png");
    SetFontsPort(nullptr);
}
}
