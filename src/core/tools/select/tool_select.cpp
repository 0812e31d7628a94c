// The Select tool's table procedures: marquee, keys, presses, buttons, pointer, lifting.
#include "tools/select/tool_select.h"

#include "document/doc_history.h"
#include "document/document.h"
#include "exchange/clip.h"
#include "page/plotting.h"
#include "ports/view.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/options/option_picture.h"
#include "tools/select/selection.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

namespace {

constexpr uint32_t selectTitle = 1;
constexpr uint32_t pictureTitle = 3;
constexpr uint32_t tableTitle = 4;

bool PictureFloats(const Document& document) {
    const DocState& now = document.now;
    return now.floating && (now.format == formatMetafile || now.format == formatBitmap);
}

// Only a picture can be resized by its edges and corners.
int16_t SelectPossibilities(const Document& document) {
    return PictureFloats(document) ? selectHoriEdges | selectVertEdges : 0;
}

void RebuildButtons(Document& document) {
    SelectButtons(document, false);
    SelectButtons(document, true);
}

// Marks the one-pixel frame the painter draws around the floating page, clipped to the page
// area: the edges only, so showing or hiding it repaints little.
void InvalidateFrame(Document& document) {
    ViewPort* view = document.view.window;
    if (!view) return;
    const auto [left, top, right, bottom] = DocFloatFrame(document);
    const Rect& text = document.view.textRect;
    auto mark = [&](Rect edge) {
        edge.left = std::max(edge.left, text.left);
        edge.top = std::max(edge.top, text.top);
        edge.right = std::min(edge.right, text.right);
        edge.bottom = std::min(edge.bottom, text.bottom);
        if (!edge.Empty()) view->Invalidate(edge);
    };
    mark({left, top, right, top + 1});
    mark({left, bottom - 1, right, bottom});
    mark({left, top, left + 1, bottom});
    mark({right - 1, top, right, bottom});
}

size_t CellCount(const Page& page) {
    return static_cast<size_t>(page.width) * static_cast<size_t>(page.height);
}

// Empty cells become spaces. In fixed chunks, so that GCC vectorises it at -O2; a count that
// does not end on a chunk ends with one chunk overlapping the last (the rule may run twice).
void SpacesForEmpty(uint8_t* cells, size_t count) {
    constexpr size_t chunk = 32;
    auto run = [](uint8_t* __restrict at, size_t n) {
        for (size_t i = 0; i < n; ++i) at[i] = at[i] == 0 ? uint8_t{' '} : at[i];
    };
    if (count < chunk) {
        run(cells, count);
        return;
    }
    size_t i = 0;
    for (; i + chunk <= count; i += chunk) run(cells + i, chunk);
    if (i < count) run(cells + count - chunk, chunk);
}

// The cells of `rect` into the front page, and blanks in their place.
Error LiftPart(DocState& now, const Rect& rect) {
    Page lifted;
    Error error = PageNew(lifted, static_cast<int16_t>(rect.right - rect.left),
                          static_cast<int16_t>(rect.bottom - rect.top));
    if (error) return error;
    PageLift(lifted, now.back, static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top));
    now.front = std::move(lifted);
    BlankRectPage(now.back, static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
                  static_cast<int16_t>(rect.right), static_cast<int16_t>(rect.bottom));
    return 0;
}

// The same for the whole drawing, without copying it: the front page takes over the drawing's
// cells (empty ones becoming spaces, as a lift makes them) and the drawing gets blank ones.
Error LiftWholePage(DocState& now) {
    std::vector<uint8_t> blank;
    try {
        blank.assign(CellCount(now.back), uint8_t{' '});
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    }
    Page lifted;
    lifted.width = now.back.width;
    lifted.height = now.back.height;
    lifted.data = std::move(now.back.data);
    now.back.data = std::move(blank);
    SpacesForEmpty(lifted.data.data(), lifted.data.size());
    now.front = std::move(lifted);
    return 0;
}

} // namespace

void SelectTemp(Document& document, TempShow showMode, const Rect*) {
    if (!document.now.floating) return;
    // The painter draws the frame whenever the style says it is shown; TempShow::redraw (a
    // repaint under it) therefore has nothing left to do.
    if (showMode == TempShow::hide) {
        if (document.view.penStyle == penStyleNull) return;
        document.view.penStyle = penStyleNull;
        InvalidateFrame(document);
    } else if (showMode == TempShow::show) {
        document.view.penStyle = penStyleDotted;
        InvalidateFrame(document);
        DocPageUpdate(document);
    }
}

void SelectIdle(Document&) {}

void SelectKey(Document& document, int8_t keyChar) {
    if (!document.now.floating) {
        StandardKey(document, keyChar);
        return;
    }
    if (SelectionMoveKey(document, keyChar)) return;
    switch (keyChar) {
    case 13:
        SelectTemp(document, TempShow::hide, nullptr);
        DocFrontPageDrop(document, true, true);
        RebuildButtons(document);
        break;
    case 0:
    case 8:
    case 27:
        if (DocBeginAction(document)) return;
        SelectTemp(document, TempShow::hide, nullptr);
        DocFrontPageDrop(document, true, false);
        RebuildButtons(document);
        break;
    default:
        break;
    }
}

DragPtr SelectMouse(Document& document, const DragSample& press) {
    int16_t column = 0;
    switch (SelectArea(document, press.point, column)) {
    case 1:
        return SelectDragWidth(document, press, column);
    case 2:
        return SelectChangeJustify(document, press, column);
    default:
        break;
    }
    return SelectionMouse(document, press, SelectPossibilities(document),
                          [press](Document& doc, int16_t result) -> DragPtr {
                              if (result == selectionMakeNew)
                                  return SelectionMakeNew(
                                      doc, press, selectShrink,
                                      [](Document& d, const Rect& rect) { SelectLift(d, rect); });
                              if (result == selectionDropped) RebuildButtons(doc);
                              return nullptr;
                          });
}

void SelectActive(Document& document, bool activated) {
    if (!activated && document.now.floating) DocFrontPageDrop(document, true, true);
}

void SelectButtons(Document& document, bool activated) {
    if (!activated) {
        ToolButtonsKill(document);
        return;
    }
    const DocState& now = document.now;
    if (!now.floating) return;
    if (ToolButtonInit(document, buttonTransparent, nullptr)) return;
    if (now.format == formatMetafile || now.format == formatBitmap) {
        ToolButtonInit(document, buttonPictureSquish, nullptr);
        SelectPictureButtons(document);
    } else if (now.format == formatTable)
        ToolButtonInit(document, buttonRuleMode, nullptr);
}

uint32_t SelectPlacing(Document& document, Point localPoint) {
    const DocState& now = document.now;
    uint32_t title = selectTitle;
    if (now.floating && now.format == formatTable)
        title = tableTitle;
    else if (PictureFloats(document))
        title = pictureTitle;
    int16_t column = 0;
    switch (SelectArea(document, localPoint, column)) {
    case 1:
        return Placing(cursorWidth, title, 203);
    case 2:
        return Placing(cursorJustification, title, 204);
    default:
        break;
    }
    switch (SelectionArea(document, localPoint, SelectPossibilities(document))) {
    case areaInside:
        return Placing(cursorSizeAll, title, 201);
    case areaOutside:
        return Placing(cursorPlus, title, 202);
    case areaLeft:
    case areaRight:
        return Placing(cursorSizeWE, title, 216);
    case areaTop:
    case areaBottom:
        return Placing(cursorSizeNS, title, 216);
    case areaLeft + areaTop:
    case areaRight + areaBottom:
        return Placing(cursorSizeNWSE, title, 216);
    case areaRight + areaTop:
    case areaLeft + areaBottom:
        return Placing(cursorSizeNESW, title, 216);
    default:
        return Placing(cursorArrow, title, 0);
    }
}

Error SelectLift(Document& document, const Rect& rect) {
    DocState& now = document.now;
    const bool wholePage = rect == Rect{0, 0, now.back.width, now.back.height} &&
                           now.back.data.size() == CellCount(now.back);
    // A lift needs no undo snapshot (what shows stays the same), but the drawing under it is
    // blanked: the history hears of it first, and of the rows after.
    DocHistoryBeforeFloatingChange(document);
    Error error = wholePage ? LiftWholePage(now) : LiftPart(now, rect);
    if (error) return error;
    DocHistoryNoteRows(document, rect.top, rect.bottom);
    now.floating = 1;
    document.view.penStyle = penStyleNull;
    now.floatCol = static_cast<int16_t>(rect.left);
    now.floatRow = static_cast<int16_t>(rect.top);
    SelectTemp(document, TempShow::show, nullptr);
    RebuildButtons(document);
    SelectRecalc(document, 0, 0);
    return 0;
}

Error SelectCopy(Document& document, ClipBoard& clip) {
    const Page& front = document.now.front;
    PageAddToClip(front, clip, false);
    return PageAddToClip(front, clip, true);
}

void SelectSelAll(Document& document) {
    if (document.now.floating) {
        SelectTemp(document, TempShow::hide, nullptr);
        DocFrontPageDrop(document, true, true);
    }
    const Page& back = document.now.back;
    SelectLift(document, Rect{0, 0, back.width, back.height});
}
