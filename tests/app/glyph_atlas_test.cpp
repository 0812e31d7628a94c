// Glyphs drawn as they are first required match the ones drawn all at once.
#include "app/window/glyph_atlas.h"

#include <QFont>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Antialiasing is off so that a glyph pixel is either the ink or the background colour. The exact
// match with red in the colour test below relies on that.
QFont CellFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Compares raw pixel rows, alpha byte included. Both loops take their bounds from a, so b must
// have been given the same cell size.
bool SameGlyph(const GlyphAtlas& a, const GlyphAtlas& b, uint8_t code) {
    for (int y = 0; y < a.PixelHeight(); ++y)
        if (std::memcmp(a.Line(code, y), b.Line(code, y),
                        static_cast<size_t>(a.PixelWidth()) * sizeof(uint32_t)) != 0)
            return false;
    return true;
}

// The alpha bits are forced on before comparing because qRgb gives opaque colours. A back without
// full alpha would make every pixel count as ink.
bool Inked(const GlyphAtlas& atlas, uint8_t code, QRgb back) {
    for (int y = 0; y < atlas.PixelHeight(); ++y)
        for (int x = 0; x < atlas.PixelWidth(); ++x)
            if ((atlas.Line(code, y)[x] | 0xFF000000u) != back) return true;
    return false;
}

TEST(GlyphAtlasRequireTest, GlyphsRequiredInBatchesMatchTheWholeAtlas) {
    const QRgb fore = qRgb(0, 0, 0), back = qRgb(255, 255, 255);
    GlyphAtlas whole;
    whole.Prepare(CellFont(), 7, 14, 1, fore, back);
    GlyphAtlas lazy;
    lazy.Use(CellFont(), 7, 14, 1, fore, back);
    ASSERT_EQ(lazy.PixelWidth(), 7);
    ASSERT_EQ(lazy.PixelHeight(), 14);
    // Repeats, blank codes and codes past 127 in the same batch.
    const uint8_t first[] = {'M', 'M', ' ', 0, 'g', 0xE9, 0x81, '|'};
    // The elements are single bytes, so sizeof is also the number of codes.
    lazy.Require(first, sizeof first);
    // M was drawn by the first batch and comes again here among new codes; the comparison below
    // shows that its cell is still right.
    const uint8_t second[] = {'M', 'W', '_', 0x80};
    lazy.Require(second, sizeof second);
    for (uint8_t code : std::vector<uint8_t>{'M', ' ', 0, 'g', 0xE9, 0x81, '|', 'W', '_', 0x80})
        EXPECT_TRUE(SameGlyph(whole, lazy, code)) << int(code);
    // Two blank cells would also match each other, so one glyph is checked for real ink.
    EXPECT_TRUE(Inked(lazy, 'W', back));
}

TEST(GlyphAtlasRequireTest, UsingItAgainUnchangedKeepsWhatWasDrawn) {
    const QRgb fore = qRgb(0, 0, 0), back = qRgb(255, 255, 255);
    GlyphAtlas atlas;
    atlas.Use(CellFont(), 7, 14, 1, fore, back);
    const uint8_t codes[] = {'A'};
    atlas.Require(codes, 1);
    atlas.Use(CellFont(), 7, 14, 1, fore, back);
    // Nothing was required since the second Use, so this ink can only come from the first drawing.
    EXPECT_TRUE(Inked(atlas, 'A', back));
    // Another colour starts over: the glyph is drawn again in it when next required.
    const QRgb red = qRgb(255, 0, 0);
    atlas.Use(CellFont(), 7, 14, 1, red, back);
    atlas.Require(codes, 1);
    bool anyRed = false;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 7; ++x) anyRed = anyRed || (atlas.Line('A', y)[x] | 0xFF000000u) == red;
    EXPECT_TRUE(anyRed);
}

TEST(GlyphAtlasRequireTest, NothingRequiredBeforeItIsUsedIsHarmless) {
    GlyphAtlas atlas;
    const uint8_t codes[] = {'A'};
    atlas.Require(codes, 1);
    EXPECT_EQ(atlas.PixelWidth(), 0);
}

} // namespace
