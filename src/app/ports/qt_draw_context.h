#pragma once

#include "app/ports/device_pixels.h"
#include "ports/draw_context.h"

#include <QFont>
#include <QHash>
#include <QPixmap>

class QPainter;

// The drawing port on the QPainter of a paint event. Lines, fills and frames follow the pixel
// rules the button bar was laid out with (half-open areas, lines without their end point), on
// whole device pixels at any scale; icons are drawn at the device's resolution, and text
// without antialiasing so that its measured widths hold pixel for pixel. The system colours
// are the application palette's; on a dark palette the icons are drawn with their lightness
// turned over, so their black line art shows on the dark faces. While it lives the painter
// draws in device pixels.
class QtDrawContext final : public DrawContext {
public:
    explicit QtDrawContext(QPainter& painter);

    Colour System(SystemColour colour) const override;
    void FillRect(const Rect& area, Colour colour) override;
    void FrameRect(const Rect& area, Colour colour) override;
    void Line(Point from, Point to, Colour colour) override;
    void FillEllipse(const Rect& area, Colour colour) override;
    bool DrawIcon(int iconID, int x, int y) override;
    int DrawText(int x, int y, const std::string& text, const FontSpec& font,
                 Colour colour) override;
    int TextWidth(const std::string& text, const FontSpec& font) const override;

    // The Qt font for a face name and a cell height in pixels, as FontSpec asks for it.
    static QFont ResolveFont(const FontSpec& request);
    // The image of icon resource `iconID`, `side` pixels square (32 unless given), its
    // lightness turned over when `dark`; a null pixmap when there is none.
    static QPixmap IconPixmap(int iconID, int side = 32, bool dark = false);
    // Whether the application palette's button face is dark.
    static bool DarkFaces();

private:
    QPainter& painter;
    DevicePixels device;
    bool dark;
};

QColor ToQColor(Colour colour);
