// The painter, checked on the pixels of a canvas painted offscreen. Glyph shapes depend on
// the machine's fonts, so cells are compared only as inked or blank, or with each other.
#include "window_fixture.h"

#include "app/window/glyph_atlas.h"
#include "app/window/page_painter.h"
#include "view/doc_scroll.h"

#include <cstring>

namespace {
const QRgb grey = qRgb(127, 127, 127);
const QRgb black = qRgb(0, 0, 0);

using PainterTest = WindowTest;

TEST_F(PainterTest, AreaRightOfPageIsGreyWithBlackEdgeInPageAndRuler) {
    Document& document = Show({"ABCDEFGHIJ", "KLMNOPQRST"}, 400, 300);
    const QImage image = Paint();
    const int edge = 26 + 10 * fontWidth; // the page's right edge

    for (int y : {60, 70, 79, 90, 100, 200, 299}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(image.pixel(edge, y), black);
        EXPECT_EQ(image.pixel(edge + 1, y), grey);
        EXPECT_EQ(image.pixel(399, y), grey);
    }
    // Below the page rows the page area is the page background, not grey.
    const QRgb back = Rgb(preferences.backColor);
    EXPECT_EQ(image.pixel(30, 81 + 2 * fontHeight + 5), back);
    EXPECT_EQ(image.pixel(edge - 1, 299), back);
    // The column ruler left of the edge is the ruler colour.
    EXPECT_EQ(image.pixel(edge - 3, 60), Rgb(preferences.rulerColor));
    EXPECT_EQ(document.view.textColumns, 10);
}

TEST_F(PainterTest, CornerSquareAndRulersUseTheRulerColour) {
    preferences.rulerColor = Colour{10, 200, 30, 0};
    Show({"AB"}, 400, 300);
    const QImage image = Paint();
    const QRgb ruler = Rgb(preferences.rulerColor);
    EXPECT_EQ(image.pixel(0, 57), ruler);
    EXPECT_EQ(image.pixel(25, 80), ruler);
    EXPECT_EQ(image.pixel(2, 200), ruler); // row ruler, far below the page
    // The rulers' inner edges are black lines.
    EXPECT_EQ(image.pixel(25, 150), black);
    EXPECT_EQ(image.pixel(30, 80), black);
}

TEST_F(PainterTest, ButtonBarEndsInWhiteAndBlackLines) {
    Show({"AB"}, 640, 300);
    const QImage image = Paint();
    for (int x : {0, 300, 639}) {
        EXPECT_EQ(image.pixel(x, 55), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(x, 56), black);
    }
    // Every tool button has its black frame 1 pixel outside it.
    for (int left : {3, 39, 72, 108, 141, 174, 210, 243, 276}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(image.pixel(left - 1, 20), black);
        EXPECT_EQ(image.pixel(left + 32, 20), black);
    }
    // The Send Email button stays 36 pixels from the right edge.
    EXPECT_EQ(image.pixel(640 - 36 - 1, 20), black);
}

// The column of ink of a ruler: whether any pixel of x in [top, bottom) is black.
bool BlackIn(const QImage& image, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        if (image.pixel(x, y) == black) return true;
    return false;
}

TEST_F(PainterTest, ColumnRulerTicksAndNumbersFollowTheScroll) {
    std::string row(100, 'x');
    Document& document = Show({row, row}, 400, 300);
    DocScroll(document, 35, 0, false);
    ASSERT_EQ(document.view.scrollCol, 35);
    const QImage image = Paint();
    auto columnX = [&](int col) { return (col - 35) * fontWidth + 26; };

    // Long tick from the middle of the ruler at 40 and 50, short ticks at the others.
    for (int col : {40, 50}) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(BlackIn(image, columnX(col), 57 + 12, 57 + 13));
        EXPECT_EQ(image.pixel(columnX(col), 79), black);
    }
    for (int col : {36, 41, 45, 49}) {
        SCOPED_TRACE(col);
        EXPECT_FALSE(BlackIn(image, columnX(col), 57 + 12, 57 + 18));
        EXPECT_EQ(image.pixel(columnX(col), 57 + 18), black);
        EXPECT_EQ(image.pixel(columnX(col), 79), black);
    }
    // The first number is 40, written just right of its tick in the ruler's upper half; no
    // number is written over the columns before it.
    auto inkBetween = [&](int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            if (BlackIn(image, x, 57, 57 + 11)) return true;
        return false;
    };
    EXPECT_FALSE(inkBetween(27, columnX(40)));
    EXPECT_TRUE(inkBetween(columnX(40) + 2, columnX(40) + 2 + fontWidth * 2));
    EXPECT_TRUE(inkBetween(columnX(50) + 2, columnX(50) + 2 + fontWidth * 2));
}

TEST_F(PainterTest, RowRulerNumbersEveryUnitAndBelowThePage) {
    Document& document = Show({"ab", "cd", "ef"}, 400, 81 + 30 * 16);
    document.view.rowUnits = 5;
    const QImage image = Paint();
    auto rowY = [&](int row) { return row * fontHeight + 81; };
    for (int row = 0; row < 30; ++row) {
        SCOPED_TRACE(row);
        const bool multiple = row % 5 == 0;
        // Long ticks start at the ruler's middle (x 13), short ones at three quarters (x 19).
        EXPECT_EQ(image.pixel(13, rowY(row)) == black, multiple);
        EXPECT_EQ(image.pixel(19, rowY(row)), black);
        // A number has ink below its tick, at the ruler's left.
        bool ink = false;
        for (int y = rowY(row) + 2; y < rowY(row) + 2 + 9 && !ink; ++y)
            for (int x = 0; x < 12 && !ink; ++x) ink = image.pixel(x, y) == black;
        EXPECT_EQ(ink, multiple);
    }
}

TEST_F(PainterTest, FloatingPageUnderEachTransparency) {
    // Back: X everywhere. Front: an empty cell, a space and an "o".
    struct Case {
        uint8_t transparency;
        // What shows in the three front cells: 'X' the back page, ' ' blank, 'o' the front.
        const char* shown;
    };
    const Case cases[] = {
        {opaque, "  o"},     {nullTransparent, "X o"}, {spaceTransparent, "XXo"},
        {directCopy, "  o"}, {ignoreFront, "XXX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.transparency));
        Document& document = Show({"XXXXXX", "XXXXXX"}, 400, 300);
        document.now.front = PageFromRows({". o"});
        document.now.floating = 1;
        document.now.floatCol = 2;
        document.now.floatRow = 1;
        document.now.transparency = c.transparency;
        const QImage image = Paint();
        const QRgb back = Rgb(preferences.backColor);
        const QImage x = CellImage(image, 0, 1);
        ASSERT_TRUE(CellInked(image, 0, 1, back));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const char expected = c.shown[i];
            const int col = 2 + i;
            if (expected == ' ') {
                EXPECT_FALSE(CellInked(image, col, 1, back));
            } else {
                EXPECT_TRUE(CellInked(image, col, 1, back));
                EXPECT_EQ(CellImage(image, col, 1) == x, expected == 'X');
            }
        }
        // The cells around the floating page are the back page's.
        EXPECT_EQ(CellImage(image, 1, 1), x);
        EXPECT_EQ(CellImage(image, 5, 1), x);
        EXPECT_EQ(CellImage(image, 3, 0), x);
    }
}

TEST_F(PainterTest, FloatingPageBelowTheBackPageIsDrawnOnBlankRows) {
    Document& document = Show({"XXXX", "XXXX"}, 400, 300);
    document.now.front = PageFromRows({"oo", "oo", "oo"});
    document.now.floating = 1;
    document.now.floatCol = 1;
    document.now.floatRow = 1;
    document.now.transparency = nullTransparent;
    const QImage image = Paint();
    const QRgb back = Rgb(preferences.backColor);
    for (int row = 1; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(CellInked(image, 1, row, back));
        EXPECT_TRUE(CellInked(image, 2, row, back));
        EXPECT_EQ(CellInked(image, 0, row, back), row < 2);
        EXPECT_EQ(CellInked(image, 3, row, back), row < 2);
    }
    // Below the floating page's last row: background, and still not grey left of the edge.
    for (int col = 0; col < 4; ++col) EXPECT_FALSE(CellInked(image, col, 4, back));
    EXPECT_EQ(image.pixel(26 + 4 * fontWidth, 81 + 4 * fontHeight), black);
}

TEST_F(PainterTest, GlyphsKeepToTheCellGrid) {
    // Cells much wider than the font's advance: each glyph stays inside its own cell.
    fontWidth = 14;
    Document& document = Show({"WWWWWWWWWWWWWWWWWWWW", "W.W.W.W.W.W.W.W.W.W."}, 400, 300);
    const QImage image = Paint();
    const QRgb back = Rgb(preferences.backColor);
    const QImage first = CellImage(image, 0, 0);
    for (int col = 0; col < document.view.textColumns; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(CellImage(image, col, 0), first);
        EXPECT_EQ(CellInked(image, col, 1, back), col % 2 == 0);
    }
}

TEST_F(PainterTest, HighBytesAreWindows1252AndUnassignedCodesBlank) {
    Page page = PageFromRows({"......"});
    page.At(0, 0) = 0x80; // euro sign
    page.At(1, 0) = 0xE9; // e acute
    page.At(2, 0) = 0x81; // unassigned
    page.At(3, 0) = 0x09; // tab
    page.At(4, 0) = 0x9D; // unassigned
    page.At(5, 0) = 0xFF; // y diaeresis
    Document& document = Show({"......"}, 400, 300);
    document.now.back = page;
    const QImage image = Paint();
    const QRgb back = Rgb(preferences.backColor);
    EXPECT_TRUE(CellInked(image, 0, 0, back));
    EXPECT_TRUE(CellInked(image, 1, 0, back));
    EXPECT_FALSE(CellInked(image, 2, 0, back));
    EXPECT_FALSE(CellInked(image, 3, 0, back));
    EXPECT_FALSE(CellInked(image, 4, 0, back));
    EXPECT_TRUE(CellInked(image, 5, 0, back));
}

TEST_F(PainterTest, ColoursAreReadAtEveryPaint) {
    Show({"A.", ".."}, 400, 300);
    QImage image = Paint();
    EXPECT_EQ(image.pixel(26 + fontWidth + 1, 82), qRgb(255, 255, 255));

    preferences.backColor = Colour{0, 0, 80, 0};
    preferences.foreColor = Colour{250, 250, 0, 0};
    image = Paint();
    const QRgb back = Rgb(preferences.backColor);
    EXPECT_EQ(image.pixel(26 + fontWidth + 1, 82), back);
    bool foreFound = false;
    const QPoint at = CellPos(0, 0);
    for (int y = at.y(); y < at.y() + fontHeight; ++y)
        for (int x = at.x(); x < at.x() + fontWidth; ++x)
            foreFound = foreFound || image.pixel(x, y) == Rgb(preferences.foreColor);
    EXPECT_TRUE(foreFound);
}

TEST_F(PainterTest, PartialPaintMatchesTheWholePaint) {
    std::string row(60, 'm');
    for (size_t i = 0; i < row.size(); i += 3) row[i] = '.';
    Document& document = Show({row, row, row, row}, 400, 300);
    document.now.front = PageFromRows({"ab", "cd"});
    document.now.floating = 1;
    document.now.floatCol = 3;
    document.now.floatRow = 1;
    const QImage whole = Paint();
    // Painting a small rectangle that starts mid-cell leaves the same pixels.
    QImage part = whole.copy();
    {
        QPainter painter(&part);
        const QRect area(26 + 2 * fontWidth + 3, 81 + 5, 3 * fontWidth, fontHeight + 7);
        painter.fillRect(area, Qt::magenta);
        painter.end();
        canvas().render(&part, area.topLeft(), QRegion(area));
    }
    EXPECT_EQ(part, whole);
}

TEST_F(PainterTest, MarqueeInvertsADottedFrameAroundTheFloatingPage) {
    Document& document = Show({"......", "......", "......"}, 400, 300);
    document.now.front = PageFromRows({"..", ".."});
    document.now.floating = 1;
    document.now.floatCol = 1;
    document.now.floatRow = 0;
    document.now.transparency = nullTransparent;
    const QImage plain = Paint();
    document.view.penStyle = penStyleDotted;
    const QImage framed = Paint();
    const QPoint topLeft = CellPos(1, 0);
    const QPoint bottomRight = CellPos(3, 2) - QPoint(1, 1);
    int inverted = 0;
    for (int x = topLeft.x(); x <= bottomRight.x(); ++x) {
        if (framed.pixel(x, topLeft.y()) != plain.pixel(x, topLeft.y())) ++inverted;
    }
    const int width = bottomRight.x() - topLeft.x() + 1;
    EXPECT_GE(inverted, width / 2 - 1);
    EXPECT_LE(inverted, width / 2 + 1);
    // Inside the frame nothing changes.
    EXPECT_EQ(framed.pixel(topLeft.x() + 3, topLeft.y() + 3),
              plain.pixel(topLeft.x() + 3, topLeft.y() + 3));
}
} // namespace

namespace {
// The atlas's cells hold only the two colours (the glyphs are not antialiased), every
// printable ASCII glyph has ink, and the blank codes have none.
TEST(GlyphAtlasTest, CellsAreTwoColouredAndBlankWhereNothingIsAssigned) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    GlyphAtlas atlas;
    const QRgb fore = qRgb(0, 0, 0), back = qRgb(255, 255, 255);
    atlas.Prepare(font, 7, 14, 1, fore, back);
    ASSERT_EQ(atlas.PixelWidth(), 7);
    ASSERT_EQ(atlas.PixelHeight(), 14);
    auto inked = [&](int code) {
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 7; ++x)
                if ((atlas.Line(static_cast<uint8_t>(code), y)[x] | 0xFF000000u) != back)
                    return true;
        return false;
    };
    for (int code = 0; code < 256; ++code) {
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 7; ++x) {
                const QRgb pixel = atlas.Line(static_cast<uint8_t>(code), y)[x] | 0xFF000000u;
                ASSERT_TRUE(pixel == fore || pixel == back) << code << " " << x << "," << y;
            }
    }
    for (int code = 33; code < 127; ++code) EXPECT_TRUE(inked(code)) << code;
    for (int code : {0, 9, 13, 31, 32, 127, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(inked(code)) << code;
    // Built again only when something changed: a second colour gives other pixels.
    atlas.Prepare(font, 7, 14, 1, qRgb(255, 0, 0), back);
    bool red = false;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 7; ++x)
            red = red || (atlas.Line('M', y)[x] | 0xFF000000u) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
}
} // namespace

namespace {
// Face names are UTF-8 (the font catalogue's and the chooser's), so one with accents reaches Qt
// as it was chosen.
TEST_F(PainterTest, PageFontAsksForTheFaceAsItWasChosen) {
    const char face[] = "D\xC3\xA9j\xC3\xA0 Mono"; // "Déjà Mono"
    std::memcpy(preferences.displayFont.data(), face, sizeof face);
    EXPECT_EQ(PagePainter::PageFont().family(), QString::fromUtf8(face));
}
} // namespace
