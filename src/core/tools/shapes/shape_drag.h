#pragma once

// What the Line, Circle and Rectangle tools share: a drag from the pressed cell to the cell under
// the pointer whose shape floats over the drawing, made anew each time the end cell moves, and
// put down once at the release, so the whole gesture is one undo step.

#include "base/error.h"
#include "base/geometry.h"
#include "page/page.h"
#include "tools/framework/drag.h"

#include <cstdint>

struct Document;

// A page has at most INT16_MAX rows. A shape's end cells are held to the last of them, as its
// columns are held to the page, so the rows below it, which look drawable, draw along it.
constexpr int16_t shapeLastRow = INT16_MAX - 1;

// The pen size of the shared shape setting (drawParam); its round bit means nothing here.
int ShapePenSize();
// Rows that look as long on screen as `size` columns, rounded up.
int ShapeVertSize(int size);
// The character a shape draws: 0 (automatic) while the tool's flag is set, else the draw
// character.
uint8_t ShapeCharacter(uint8_t autoFlag);
// Makes `page` width x height cells of 0, refusing (reported) sizes a page cannot hold.
Error ShapePageNew(Page& page, int width, int height);

// The press of a shape tool. With Control it picks up the draw character instead (and clears
// `autoFlag`, so the character is drawn with at once). A press beside the page's columns or
// above its first row does nothing; one below the last row is taken, the page grows to it (a
// press below shapeLastRow is held to it).
// Otherwise takes the undo snapshot and floats an empty page. False when no drag follows.
bool ShapeBegin(Document& document, const DragSample& press, uint8_t& autoFlag, int16_t& oldCol,
                int16_t& oldRow);

// The drag of a shape from the start cell (oldCol, oldRow). Each step scrolls near the edges,
// takes the end cell (columns held to the page, rows to 0 .. shapeLastRow) and, when it differs
// from the drawn one, builds the shape page again and floats it nullTransparent. When a build
// fails the drag is over: nothing floats and nothing is put down (the undo snapshot stays).
class ShapeDrag : public Drag {
public:
    ShapeDrag(int16_t oldCol, int16_t oldRow) : oldCol_(oldCol), oldRow_(oldRow) {}

    void Step(Document& document, const DragSample& sample) final;
    void Finish(Document& document, const DragSample& sample) final;

protected:
    // Moves the end cell as the sample's modifiers ask; by default it stays.
    virtual void Constrain(const DragSample& sample, int& col, int& row) {
        (void)sample;
        (void)col;
        (void)row;
    }
    // Builds the shape ending at (col, row) into the empty `page` and says which cell of the
    // drawing its top-left cell lies over.
    virtual Error Build(Document& document, Page& page, int col, int row, int& atCol,
                        int& atRow) = 0;

    const int16_t oldCol_;
    const int16_t oldRow_;

private:
    bool drawn_ = false;
    bool failed_ = false;
    int endCol_ = 0;
    int endRow_ = 0;
};

// The Circle's and the Rectangle's page builders: `page` becomes width x height cells holding
// the shape drawn with a pen of `size`; `character` 0 chooses the characters automatically.
using BoxPageBuilder = Error (*)(Page& page, int width, int height, uint8_t character, int size);
// The mouseProc of a shape that fills the rectangle of cells between the two end cells, both
// included, with the automatic flag `autoFlag`.
DragPtr BoxShapeMouse(Document& document, const DragSample& press, uint8_t& autoFlag,
                      BoxPageBuilder build);

// The crosshair with the tool's help, or the sample's pointer while Control is down.
uint32_t ShapePlacing(Document& document, Point localPoint, uint32_t title, uint32_t detail);
// Character (on `autoFlag`) and Shape Size buttons, then Compounds when `compounds`; or, when
// deactivated, none.
void ShapeButtons(Document& document, bool activated, uint8_t* autoFlag, bool compounds);
