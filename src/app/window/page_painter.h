#pragma once

#include "app/window/glyph_atlas.h"
#include "base/geometry.h"

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>

class QPainter;
struct Document;

// Paints the document window: the button bar (through the core), the page with the floating
// page merged over it row by row, the tool's marquee, the corner square and the two rulers.
// Colours and fonts come from the preferences at every paint; what it caches (the glyph
// atlas, its pixel buffer) is rebuilt when they change.
class PagePainter {
public:
    // Everything of the window that meets `drawRect`.
    void DocumentDraw(Document& document, QPainter& painter, const Rect& drawRect);
    // The page area.
    void DocPageDraw(Document& document, QPainter& painter, const Rect& drawRect);
    // The column ruler and the row ruler.
    void DocTopRulerDraw(Document& document, QPainter& painter, const Rect& drawRect);
    void DocLeftRulerDraw(Document& document, QPainter& painter, const Rect& drawRect);

    // The page font: the preferences' display font at its point size on this screen.
    static QFont PageFont();
    // The ruler numbers' font.
    static QFont RulerFont();

private:
    // The dotted frame around the floating page while the marquee is shown (penStyle dotted).
    void DrawMarquee(const Document& document, QPainter& painter, const Rect& drawRect);
    // One row's cells from the merged row buffer into the pixel buffer, `bufferLine` being the
    // buffer's first line of the row, `lineCount` the row's device height and `firstCol` the
    // column at the buffer's left edge (columnEdges holds the cells' device edges from there).
    void DocDrawCharacters(int displayStartCol, int displayEndCol, int bufferDisplayStartCol,
                           int bufferWidth, const uint8_t* bufferPtr, int firstCol, int bufferLine,
                           int lineCount);

    GlyphAtlas atlas;
    QImage cells; // reused from paint to paint, grown when needed
    // Device x of each drawn column's left edge (and of the last one's right edge) in `cells`.
    std::array<int, 502> columnEdges{};
};
