/*
 * Paints the client area: tool bar, page, tool marks, the floating block's frame and the two
 * rulers. For the page, each visible row is gathered as character codes, the floating block is
 * merged in, and glyph pixels are copied from the atlas into an off-screen image that is then
 * drawn in one step. DocPageDraw sets up the atlas, that image and the column edges before
 * DocDrawCharacters uses them. Page and ruler coordinates pass through a DeviceGrid, so that
 * neighbouring areas meet at fractional scales.
 */
#include "app/window/page_painter.h"

#include "app/ports/device_pixels.h"
#include "app/ports/qt_draw_context.h"
#include "app/ports/qt_fonts.h"
#include "document/document.h"
#include "page/page.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {
const QColor grey(127, 127, 127);
const QColor black(0, 0, 0);

// Half-open logical area [left, right) x [top, bottom), on whole device pixels.
void Fill(QPainter& painter, const DeviceGrid& grid, int left, int top, int right, int bottom,
          const QColor& colour) {
    if (left < right && top < bottom) painter.fillRect(grid.Area(left, top, right, bottom), colour);
}

// One-pixel lines that leave out their end point: the device pixels of their logical pixels.
void HorizontalLine(QPainter& painter, const DeviceGrid& grid, int y, int fromX, int toX) {
    Fill(painter, grid, std::min(fromX, toX), y, std::max(fromX, toX), y + 1, black);
}
void VerticalLine(QPainter& painter, const DeviceGrid& grid, int x, int fromY, int toY) {
    Fill(painter, grid, x, std::min(fromY, toY), x + 1, std::max(fromY, toY), black);
}

// A ruler tick at a cell's edge: as thick as a logical pixel's whole device pixels are at
// least, so that all ticks are alike at a fractional scale.
int TickThickness(const DeviceGrid& grid) {
    // The 1/64 keeps a scale just under a whole number from losing a pixel: 1.5 gives 1, 2 gives
    // 2, and so does 1.99.
    return std::max(1, static_cast<int>(grid.Scale() + 1.0 / 64));
}
void VerticalTick(QPainter& painter, const DeviceGrid& grid, int x, int fromY, int toY) {
    painter.fillRect(
        QRect(grid.X(x), grid.Y(fromY), TickThickness(grid), grid.Y(toY) - grid.Y(fromY)), black);
}
void HorizontalTick(QPainter& painter, const DeviceGrid& grid, int y, int fromX, int toX) {
    painter.fillRect(
        QRect(grid.X(fromX), grid.Y(y), grid.X(toX) - grid.X(fromX), TickThickness(grid)), black);
}

QRect DeviceArea(const DeviceGrid& grid, const Rect& area) {
    return grid.Area(area.left, area.top, area.right, area.bottom);
}

QRgb Rgb(Colour colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

// The x of the page's right edge.
int PageEdge(const Document& document) {
    // With 8-pixel cells, 80 columns scrolled by 10 and a text area starting at 26, this is 70 * 8
    // + 26 = 586.
    return (document.now.back.width - document.view.scrollCol) * fontWidth +
           document.view.textRect.left;
}

int16_t Low16(int value) {
    // Keeps the low 16 bits as a signed value, so 40000 becomes -25536.
    return static_cast<int16_t>(value);
}
} // namespace

QFont PagePainter::PageFont() {
    // The font the cell was measured with, when the fonts port is there to say which.
    if (FontsPort* fonts = Fonts()) return QtFonts::MakeFont(DisplayFontRequest(*fonts));
    QFont font(QString::fromUtf8(preferences.displayFont.data()));
    font.setStyleHint(QFont::TypeWriter);
    font.setStyleStrategy(QFont::NoAntialias);
    // displaySize points at the screen's vertical resolution, as a character height.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen 96 dots per inch are assumed; a size of 12 then gives 12 * 96 / 72 = 16
    // pixels.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(preferences.displaySize * dpi / 72.0))));
    return font;
}

QFont PagePainter::RulerFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(9);
    return font;
}

// Later steps paint over earlier ones. The frame comes after the page because it inverts the
// pixels already there, and the rulers come last so that they cover whatever the steps before may
// leave in their areas.
void PagePainter::DocumentDraw(Document& document, QPainter& painter, const Rect& drawRect) {
    {
        QtDrawContext context(painter);
        ToolBarDraw(document, context, drawRect);
    }
    DocPageDraw(document, painter, drawRect);
    const Tool& tool = tools[document.now.tool];
    if (tool.tempProc) tool.tempProc(document, TempShow::redraw, &drawRect);
    DrawMarquee(document, painter, drawRect);
    {
        DevicePixels device(painter);
        Fill(painter, device.Grid(), 0, 57, 26, 81, QColor::fromRgb(Rgb(preferences.rulerColor)));
    }
    DocTopRulerDraw(document, painter, drawRect);
    DocLeftRulerDraw(document, painter, drawRect);
}

void PagePainter::DrawMarquee(const Document& document, QPainter& painter, const Rect& drawRect) {
    const DocState& now = document.now;
    if (!now.floating || document.view.penStyle != penStyleDotted) return;
    DevicePixels device(painter);
    const DeviceGrid& grid = device.Grid();
    const auto [left, top, right, bottom] = DocFloatFrame(document);
    // A dotted frame that inverts every other pixel, so it shows on any colour; each dot is
    // its logical pixel's device pixels, so the frame looks the same at every scale.
    QList<QRect> dots;
    int index = 0;
    auto dot = [&](int x, int y) {
        // One count runs through all four sides, so the pattern carries on around the corners.
        if (index++ % 2 == 0) dots << grid.Area(x, y, x + 1, y + 1);
    };
    // The walk goes clockwise and visits each pixel once, as a dot inverted twice would vanish. A
    // frame of 4 by 3 gives 4 + 2 + 3 + 1 = 10 pixels, 5 of them dots. The extra conditions on the
    // last two sides stop a frame one row or one column thick from being walked back over itself.
    for (int x = left; x < right; ++x) dot(x, top);
    for (int y = top + 1; y < bottom; ++y) dot(right - 1, y);
    for (int x = right - 2; x >= left && bottom - 1 > top; --x) dot(x, bottom - 1);
    for (int y = bottom - 2; y > top && right - 1 > left; --y) dot(left, y);

    const Rect& text = document.view.textRect;
    // Only the part repainted this time may be inverted: dots outside drawRect are still on the
    // surface, and inverting them again would erase them.
    const QRect clip = DeviceArea(grid, text).intersected(DeviceArea(grid, drawRect));
    if (clip.isEmpty() || dots.isEmpty()) return;
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRects(dots);
    painter.restore();
}

void PagePainter::DocPageDraw(Document& document, QPainter& painter, const Rect& drawRect) {
    const Rect& text = document.view.textRect;
    if (text.Empty()) return;
    DevicePixels device(painter);
    const DeviceGrid& grid = device.Grid();
    painter.save();
    painter.setClipRect(DeviceArea(grid, text), Qt::IntersectClip);

    const DocState& now = document.now;
    const Page& back = now.back;
    int16_t startCol, startRow, topCol, topRow;
    DocPosToCell(document, drawRect.left, drawRect.top, startCol, startRow, 2);
    DocPosToCell(document, drawRect.right + fontWidth - 1, drawRect.bottom + fontHeight - 1, topCol,
                 topRow, 2);
    // From here topCol and topRow are exclusive ends: the loops stop before them, and drawnX,
    // drawnY is the corner where the cells end and the plain fills begin.
    ++topCol;
    ++topRow;
    int32_t drawnX, drawnY;
    DocCellToPos(document, topCol, topRow, drawnX, drawnY);

    const QColor backColour = QColor::fromRgb(Rgb(preferences.backColor));
    if (back.width > 0 && startCol < topCol && startRow < topRow) {
        atlas.Use(PageFont(), fontWidth, fontHeight, grid.Scale(), Rgb(preferences.foreColor),
                  Rgb(preferences.backColor));
        // Every cell's device edges by the grid's rule, so that neighbours meet without a seam
        // and each glyph sits at its own cell's left edge.
        int32_t x, y;
        DocCellToPos(document, startCol, startRow, x, y);
        const int deviceLeft = grid.X(x), deviceTop = grid.Y(y);
        // Runs up to and including topCol: n columns need n + 1 edges, as a cell's width is the
        // distance to the next edge. Edges count from the first cell's left side, so the first is
        // 0.
        for (int col = startCol; col <= topCol; ++col)
            columnEdges[col - startCol] = grid.X(x + (col - startCol) * fontWidth) - deviceLeft;
        const int pixelWidth = columnEdges[topCol - startCol];
        const int pixelHeight = grid.Y(y + (topRow - startRow) * fontHeight) - deviceTop;
        // The image only grows, in each direction by itself: 800 by 20 asked for 100 by 600
        // becomes 800 by 600. Pixels beyond the needed size may be left from earlier paints, so
        // only the needed part is drawn at the end.
        if (cells.width() < pixelWidth || cells.height() < pixelHeight)
            cells = QImage(std::max(cells.width(), pixelWidth),
                           std::max(cells.height(), pixelHeight), QImage::Format_RGB32);

        const bool frontShown = now.floating && now.transparency != ignoreFront;
        std::array<uint8_t, 512> buffer;
        for (int row = startRow; row < topRow; ++row) {
            // The buffer holds a whole page row from column 0, back.width codes, whatever part is
            // visible. Rows below the page become spaces and so show as blank cells.
            if (row < back.height)
                PageDataBlit(buffer.data(), back.width, 1, 0, 0, back.Cells(), back.width,
                             back.height, 0, Low16(row), opaque);
            else
                std::memset(buffer.data(), ' ', static_cast<size_t>(back.width));
            if (frontShown && row >= now.floatRow && row < now.floatRow + now.front.height)
                PageDataBlit(buffer.data(), back.width, 1, now.floatCol, 0, now.front.Cells(),
                             now.front.width, now.front.height, 0, Low16(row - now.floatRow),
                             now.transparency);
            const int rowTop = grid.Y(y + (row - startRow) * fontHeight) - deviceTop;
            const int rowBottom = grid.Y(y + (row + 1 - startRow) * fontHeight) - deviceTop;
            DocDrawCharacters(startCol, topCol, 0, back.width, buffer.data(), startCol, rowTop,
                              rowBottom - rowTop);
        }
        painter.drawImage(QPoint(deviceLeft, deviceTop), cells,
                          QRect(0, 0, pixelWidth, pixelHeight));
    }

    // The background fill below the last row runs the full width; the grey to the right of the
    // last column comes second and takes over the corner where both apply.
    if (drawnY < drawRect.bottom)
        Fill(painter, grid, drawRect.left, drawnY, drawRect.right, drawRect.bottom, backColour);
    if (drawnX < drawRect.right) {
        Fill(painter, grid, drawnX, drawRect.top, drawRect.right, drawRect.bottom, grey);
        VerticalLine(painter, grid, PageEdge(document), drawRect.top, drawRect.bottom);
    }
    painter.restore();
}

void PagePainter::DocDrawCharacters(int displayStartCol, int displayEndCol,
                                    int bufferDisplayStartCol, int bufferWidth,
                                    const uint8_t* bufferPtr, int firstCol, int bufferLine,
                                    int lineCount) {
    // Only columns in both ranges are drawn: showing 70 to 90 of an 80-column buffer that starts
    // at 0 leaves 70 to 80, so 10 codes from offset 70.
    const int start = std::max(displayStartCol, bufferDisplayStartCol);
    const int end = std::min(displayEndCol, bufferDisplayStartCol + bufferWidth);
    if (start >= end) return;
    const uint8_t* codes = bufferPtr + (start - bufferDisplayStartCol);
    const int count = end - start;
    // columnEdges[0] belongs to firstCol, not to the first column drawn, so the pointer skips the
    // columns between them.
    const int* edges = columnEdges.data() + (start - firstCol);
    // Must come before Line is read: a glyph not yet required has only zero pixels in the atlas.
    atlas.Require(codes, static_cast<size_t>(count));
    lineCount = std::min(lineCount, atlas.PixelHeight());
    for (int y = 0; y < lineCount; ++y) {
        uint32_t* line = reinterpret_cast<uint32_t*>(cells.scanLine(bufferLine + y));
        for (int i = 0; i < count; ++i)
            std::memcpy(line + edges[i], atlas.Line(codes[i], y),
                        static_cast<size_t>(edges[i + 1] - edges[i]) * sizeof(uint32_t));
    }
}

void PagePainter::DocTopRulerDraw(Document& document, QPainter& painter, const Rect& drawRect) {
    const Rect& ruler = document.view.rulerRectTop;
    if (drawRect.top >= ruler.bottom || ruler.Empty()) return;
    DevicePixels device(painter);
    const DeviceGrid& grid = device.Grid();
    painter.save();
    painter.setClipRect(DeviceArea(grid, ruler), Qt::IntersectClip);
    const int edge =
        Low16((document.now.back.width - document.view.scrollCol) * fontWidth + ruler.left);
    Fill(painter, grid, ruler.left, ruler.top, edge, ruler.bottom,
         QColor::fromRgb(Rgb(preferences.rulerColor)));
    // The line leaves out its end point, so edge + 1 takes it through the pixel column of the
    // page's edge.
    HorizontalLine(painter, grid, ruler.bottom - 1, ruler.left, edge + 1);

    int16_t startCol, endCol, row;
    DocPosToCell(document, drawRect.left, drawRect.top, startCol, row, 0);
    DocPosToCell(document, drawRect.right, drawRect.bottom, endCol, row, 0);
    int32_t drawnX, y;
    DocCellToPos(document, endCol + 1, 0, drawnX, y);
    // Starts one column early, since a label begins 2 pixels right of its tick and may reach into
    // the next cell. The clip cuts off what falls outside the ruler.
    --startCol;

    const QFont font = RulerFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(black);
    const int height = ruler.bottom - ruler.top;
    const int units = document.view.colUnits;
    for (int col = startCol; col <= endCol; ++col) {
        const int x = Low16((col - document.view.scrollCol) * fontWidth + ruler.left);
        // Zero units mean no labels, and the test also keeps the remainder from dividing by zero.
        // With units of 10 in a ruler 24 high, column 20 gets a tick from 12 down and its number,
        // column 21 a short tick from 18.
        if (units != 0 && col % units == 0) {
            VerticalTick(painter, grid, x, ruler.top + height / 2, ruler.bottom - 1);
            // Text in logical pixels: the glyphs are drawn at the device's resolution.
            device.Logical();
            painter.drawText(QPoint(x + 2, ruler.top + metrics.ascent()), QString::number(col));
            // Ticks and fills are given in device pixels, so the painter must be switched back
            // before the next one.
            device.Device();
        } else {
            VerticalTick(painter, grid, x, ruler.top + (3 * height) / 4, ruler.bottom - 1);
        }
    }
    if (drawnX < drawRect.right) {
        Fill(painter, grid, drawnX, drawRect.top, drawRect.right, drawRect.bottom, grey);
        VerticalLine(painter, grid, PageEdge(document), drawRect.top, drawRect.bottom);
    }
    painter.restore();
}

void PagePainter::DocLeftRulerDraw(Document& document, QPainter& painter, const Rect& drawRect) {
    const Rect& ruler = document.view.rulerRectLeft;
    if (drawRect.left >= ruler.right || ruler.Empty()) return;
    DevicePixels device(painter);
    const DeviceGrid& grid = device.Grid();
    painter.save();
    painter.setClipRect(DeviceArea(grid, ruler), Qt::IntersectClip);
    // Unlike the top ruler, this one has its colour over the full length and no grey part, so it
    // goes on past the page's last row.
    Fill(painter, grid, ruler.left, ruler.top, ruler.right, ruler.bottom,
         QColor::fromRgb(Rgb(preferences.rulerColor)));
    VerticalLine(painter, grid, ruler.right - 1, ruler.top, ruler.bottom);

    int16_t startRow, endRow, col;
    DocPosToCell(document, drawRect.left, drawRect.top, col, startRow, 1);
    DocPosToCell(document, drawRect.right, drawRect.bottom, col, endRow, 1);
    // A row's number is drawn below its tick, so the row before the first is included for what its
    // number leaves in the area.
    --startRow;

    const QFont font = RulerFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(black);
    const int width = ruler.right - ruler.left;
    const int units = document.view.rowUnits;
    for (int row = startRow; row <= endRow; ++row) {
        const int y = Low16((row - document.view.scrollRow) * fontHeight + ruler.top);
        if (units != 0 && row % units == 0) {
            HorizontalTick(painter, grid, y, ruler.left + width / 2, ruler.right - 1);
            device.Logical();
            painter.drawText(QPoint(ruler.left, y + 2 + metrics.ascent()), QString::number(row));
            device.Device();
        } else {
            HorizontalTick(painter, grid, y, ruler.left + (3 * width) / 4, ruler.right - 1);
        }
    }
    painter.restore();
}
