#pragma once

#include "base/colour.h"
#include "base/geometry.h"

#include <string>

// System colours the button bar and rulers use; buttonText is what is written and drawn on a
// button face (the help line, the option buttons' faces), so it stays readable on the face.
enum class SystemColour {
    buttonFace,
    buttonHighlight,
    buttonShadow,
    windowFrame,
    grayText,
    buttonText
};

// A font asked for by face name; `height` is the cell height in pixels, `weight` 400 normal or
// 700 bold.
struct FontSpec {
    std::string face;
    int height = 12;
    int weight = 400;
    bool italic = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The drawing port: what core code draws with while the window paints (the button bar, the
// option buttons). The application implements it on a QPainter; only paintEvent draws.
// Texts are bytes in Windows-1252.
class DrawContext {
public:
    virtual ~DrawContext() = default;
    virtual Colour System(SystemColour colour) const = 0;
    virtual void FillRect(const Rect& area, Colour colour) = 0;
    // A one-pixel frame just inside `area`.
    virtual void FrameRect(const Rect& area, Colour colour) = 0;
    // A one-pixel line that leaves out its end point.
    virtual void Line(Point from, Point to, Colour colour) = 0;
    // A filled ellipse inscribed in `area`, no outline.
    virtual void FillEllipse(const Rect& area, Colour colour) = 0;
    // Draws icon resource `iconID` (an IconId, 32 x 32) with its top-left at (x, y); false if it
    // is missing.
    virtual bool DrawIcon(int iconID, int x, int y) = 0;
    // Draws `text` with its cell's top-left at (x, y) on a transparent background; returns the
    // x just past the text.
    virtual int DrawText(int x, int y, const std::string& text, const FontSpec& font,
                         Colour colour) = 0;
    // Advance widths, as the text would be drawn.
    virtual int TextWidth(const std::string& text, const FontSpec& font) const = 0;
};
