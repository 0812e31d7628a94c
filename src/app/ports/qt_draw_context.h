#pragma once

#include "ports/draw_context.h"

#include <QFont>
#include <QHash>
#include <QPixmap>

class QPainter;

// The drawing port on the QPainter of a paint event. Lines, fills and frames follow the pixel
// rules the button bar was laid out with (half-open areas, lines without their end point), and
// text is drawn without antialiasing so that its measured widths hold pixel for pixel.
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
    // The image of icon resource `iconID`, or a null pixmap when there is none.
    static QPixmap IconPixmap(int iconID);

private:
    QPainter& painter;
};

QColor ToQColor(Colour colour);
