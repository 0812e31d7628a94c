#include "window_fixture.h"
#include "window/doc_scroll.h"
namespace {
using Scratch = WindowTest;
TEST_F(Scratch, Dump) {
    fontWidth = 7; fontHeight = 14;
    Document& document = Show({"Hello, world! The quick brown fox", "jumps over the lazy dog. 0123456789", "\x80\xe9\xff ~!@#$%^&*()"}, 700, 300);
    document.now.front = PageFromRows({"ab", "cd"});
    document.now.floating = 1; document.now.floatCol = 3; document.now.floatRow = 1;
    document.penStyle = penStyleDotted;
    Paint().save("/tmp/gen/canvas.png");
}
}
