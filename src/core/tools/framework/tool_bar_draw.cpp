// Painting of the button bar and its help area.
#include "base/error.h"
#include "base/shown_once.h"
#include "base/strings.h"
#include "document/document.h"
#include "ports/draw_context.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "view/doc_layout.h"

#include <cerrno>
#include <string>

namespace {
constexpr Colour black{0, 0, 0, 0};
constexpr Colour white{255, 255, 255, 0};
constexpr size_t maxHelpText = 255;

// A missing icon would otherwise raise a message box on every repaint.
void ReportMissingIcon(int iconID) {
    // Keyed by icon number, so a second missing icon still gets its own report.
    static ShownOnce reported;
    if (reported.First(static_cast<uint32_t>(iconID))) ReportError(ENOENT);
}

// Cuts the text to its first 255 bytes. Position 0 is valid for an empty string too, so substr
// cannot throw here.
std::string HelpText(int number) {
    return std::string(StringText(number)).substr(0, maxHelpText);
}
} // namespace

// `right` is one past the last column: a button from 40 to 72 has its bevel in columns 40, 41, 70
// and 71, and its black frame is the rectangle 39, 2, 73, 36.
void ToolDrawButton(DrawContext& context, int iconID, int left, int right, bool pressed) {
    context.FillRect(Rect{left, barButtonTop, right, barButtonBottom},
                     context.System(SystemColour::buttonFace));
    Colour light = context.System(SystemColour::buttonHighlight);
    Colour dark = context.System(SystemColour::buttonShadow);
    // Swapping the two edge colours is all that makes a face look pressed; the icon stays where it
    // is.
    Colour topLeft = pressed ? dark : light;
    Colour bottomRight = pressed ? light : dark;
    context.Line({left, 3}, {left, 34}, topLeft);
    context.Line({left + 1, 3}, {left + 1, 33}, topLeft);
    context.Line({left, 3}, {right - 1, 3}, topLeft);
    context.Line({left, 4}, {right - 2, 4}, topLeft);
    context.Line({right - 1, 34}, {right - 1, 3}, bottomRight);
    context.Line({right - 2, 34}, {right - 2, 4}, bottomRight);
    context.Line({right - 1, 34}, {left, 34}, bottomRight);
    context.Line({right - 1, 33}, {left + 1, 33}, bottomRight);
    // iconNone skips the drawing and still gets the frame; only an icon that fails to draw leaves
    // early.
    if (iconID != iconNone && !context.DrawIcon(iconID, left, barButtonTop)) {
        ReportMissingIcon(iconID);
        return;
    }
    context.FrameRect(Rect{left - 1, 2, right + 1, 36}, black);
}

void ToolDrawPlacing(Document& document, DrawContext& context) {
    // The fill comes before the placingShown test, so old text is wiped even when no new text
    // follows.
    context.FillRect(ToolPlacingRect(document), context.System(SystemColour::buttonFace));
    if (!document.bar.placingShown) return;
    const FontSpec bold{"MS Sans Serif", 12, 700};
    const FontSpec normal{"MS Sans Serif", 12, 400};
    const Colour ink = context.System(SystemColour::buttonText);
    // `x` is the running pen position: DrawText returns where the next piece starts. Index 0 means
    // no text, and the dash is drawn only between a title and a detail.
    int x = barHelpTextX;
    if (document.bar.titleIndex != 0)
        x = context.DrawText(x, barHelpTextY, HelpText(document.bar.titleIndex), bold, ink);
    if (document.bar.detailIndex != 0) {
        if (document.bar.titleIndex != 0) x = context.DrawText(x, barHelpTextY, " - ", normal, ink);
        context.DrawText(x, barHelpTextY, HelpText(document.bar.detailIndex), normal, ink);
    }
}

void ToolBarDraw(Document& document, DrawContext& context, const Rect& drawRect) {
    // Only the top edge counts: a repaint starting at row 56 redraws the whole bar, one starting
    // at 57 none of it.
    if (drawRect.top >= barHeight) return;
    context.FillRect(Rect{0, 0, DocClientWidth(document), barHeight},
                     context.System(SystemColour::buttonFace));
    for (int i = 0; i < numTools; ++i) {
        const Tool& tool = ToolEntry(i);
        ToolDrawButton(context, tool.iconID, tool.left, tool.left + 32, i == document.now.tool);
    }
    for (const auto& button : document.bar.optionButtons) {
        if (auto draw = buttons[button->buttonClass].drawProc) draw(context, *button);
    }
    ToolDrawButton(context, iconSendEmail, document.bar.buttonStart, document.bar.buttonStart + 32,
                   false);
    // Drawn after the tool and option buttons, because the traced face has to cover the normal
    // face just painted at the same place.
    const TracedButton& traced = document.bar.tracedButton;
    if (traced.active)
        ToolDrawButton(context, traced.iconID, traced.left, traced.right, traced.pressed);
    ToolDrawPlacing(document, context);
    // The separators take the bar's last two rows, and must follow the background fill, which
    // covers those rows as well.
    context.Line({0, 55}, {drawRect.right, 55}, white);
    context.Line({0, 56}, {drawRect.right, 56}, black);
}
