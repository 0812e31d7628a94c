#pragma once

#include "app/ports/qt_glyph_cache.h"
#include "ports/fonts_port.h"

#include <QFont>

// The fonts port on Qt's font engine: QFontDatabase for the families, QFontMetrics for the
// metrics and advances, and text drawn with antialiasing off into a QImage that is then
// thresholded into the core's 1-bit raster. Bytes 128-255 are their Windows-1252 characters;
// control and unassigned codes are blanks as wide as a space.
class QtFonts final : public FontsPort {
public:
    std::vector<FontFamily> Families() override;
    int32_t LogicalDpiY() override;
    FontMetrics Metrics(const FontRequest& font) override;
    AdvanceWidths Advances(const FontRequest& font) override;
    Error DrawLine(Offscreen& raster, int32_t x, int32_t y, const FontRequest& font,
                   const uint8_t* text, size_t length) override;
    Error DrawCells(Offscreen& raster, const FontRequest& font, int32_t cellWidth,
                    int32_t cellHeight, int32_t columns, const uint8_t* codes,
                    size_t count) override;

    // The QFont the port measures and draws `font` with: kerning and antialiasing off.
    static QFont MakeFont(const FontRequest& font);

private:
    GlyphCache glyphs_;
};
