#include "convert/picture.h"

#include "dib_builder.h"
#include "page/cell_size.h"
#include "page_text.h"
#include "ports/pictures_port.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t black = 0x000000;

// Levels 0..255 in ten steps: ' ' the lightest, '@' the darkest.
std::array<uint8_t, 256> Ramp() {
    // The index is the level times 10 over 256, cut down: level 25 gives 0, 26 gives 1, and 255
    // gives 9, the last character. No entry is 0, so a cell the picture covers can be told from an
    // empty one even where it shows a space.
    const char* set = " .:-=+*#%@";
    std::array<uint8_t, 256> chars{};
    for (int g = 0; g < 256; ++g)
        chars[static_cast<size_t>(g)] = static_cast<uint8_t>(set[g * 10 / 256]);
    return chars;
}

// A cell of 8 x 16 pixels for the proportional tests.
class CellSize {
public:
    // Saves the global cell size before overwriting it. The destructor puts it back, so an object
    // of this class must live for as long as the conversion that depends on it.
    CellSize(int16_t w, int16_t h) : savedWidth(fontWidth), savedHeight(fontHeight) {
        fontWidth = w;
        fontHeight = h;
    }
    ~CellSize() {
        fontWidth = savedWidth;
        fontHeight = savedHeight;
    }

private:
    int16_t savedWidth, savedHeight;
};

// Converts a bitmap onto a new page of empty cells. A failure is recorded but does not stop the
// test, and the page is returned as it stands.
Page Converted(const std::vector<uint8_t>& dib, int pageWidth, int pageHeight, int squish) {
    Page page;
    EXPECT_EQ(PageNew(page, static_cast<int16_t>(pageWidth), static_cast<int16_t>(pageHeight)), 0u);
    EXPECT_EQ(
        PictureOnPage(page, dib.data(), static_cast<uint32_t>(dib.size()), false, squish, Ramp()),
        0u);
    return page;
}

// The rectangle of cells that are not 0.
Rect Covered(const Page& page) {
    // Starts inside out, so the first cell found sets all four sides; a page with no such cell
    // keeps left at the width and right at 0. Right and bottom lie one past the last cell, hence
    // the + 1 below.
    Rect rect{page.width, page.height, 0, 0};
    for (int r = 0; r < page.height; ++r)
        for (int c = 0; c < page.width; ++c)
            if (page.At(c, r) != 0) {
                rect.left = std::min(rect.left, c);
                rect.top = std::min(rect.top, r);
                rect.right = std::max(rect.right, c + 1);
                rect.bottom = std::max(rect.bottom, r + 1);
            }
    return rect;
}

TEST(PictureOnPage, TwoByTwoKeepsWhiteAndBlackWithoutStretching) {
    // Fewer than 30 pixels: nothing is cut off, white stays the lightest, black the darkest.
    const auto dib = MakeDib24(2, 2, [](int x, int y) { return x == 0 && y == 0 ? white : black; });
    EXPECT_EQ(PageRows(Converted(dib, 2, 2, squishDirect)), (std::vector<std::string>{" @", "@@"}));
}

TEST(PictureOnPage, OneColourKeepsItsOwnDarkness) {
    // At least 30 pixels of one colour leave no range to stretch: each cell is the character of
    // that colour's own darkness, not the darkest one.
    struct Case {
        uint32_t colour;
        const char* row;
    };
    for (const Case& c : {Case{white, "      "}, Case{black, "@@@@@@"}, Case{0xC0C0C0, "::::::"},
                          Case{0x404040, "######"}}) {
        const auto dib = MakeDib24(6, 5, [&](int, int) { return c.colour; });
        EXPECT_EQ(PageRows(Converted(dib, 6, 5, squishFree)), std::vector<std::string>(5, c.row))
            << std::hex << c.colour;
    }
}

TEST(PictureOnPage, FewDotsOnWhiteStayDotsOnWhite) {
    // Two black pixels of 60 are fewer than a thirtieth: both ends of the range fall on white,
    // and the dots keep their darkness instead of the whole picture turning black.
    const auto dib = MakeDib24(10, 6, [](int x, int y) { return x == 2 && y < 2 ? black : white; });
    const std::vector<std::string> rows = PageRows(Converted(dib, 10, 6, squishFree));
    EXPECT_EQ(rows, (std::vector<std::string>{"  @       ", "  @       ", "          ",
                                              "          ", "          ", "          "}));
}

TEST(PictureOnPage, ContrastStretchesTheMiddleGrays) {
    // 40 pixels: a thirtieth is 1, so the lightest and the darkest level go to the ends and the
    // gray halfway between them lands halfway.
    const auto dib = MakeDib24(40, 1, [](int x, int) {
        return x < 10 ? 0xC8C8C8u : x < 30 ? 0x969696u : 0x646464u;
    });
    const Page page = Converted(dib, 40, 1, squishDirect);
    EXPECT_EQ(page.At(0, 0), ' ');
    // The grays 200, 150 and 100 become 0, about 127 and 255 once stretched, and the ramp gives
    // '=' for levels 103 to 127.
    EXPECT_EQ(page.At(20, 0), '=');
    EXPECT_EQ(page.At(39, 0), '@');
}

// One picture, page and mode, with the rectangle of cells the picture should cover; right and
// bottom are exclusive.
struct FitCase {
    const char* name;
    int pictureWidth, pictureHeight, pageWidth, pageHeight, squish;
    Rect covered;
};

class PictureFitCases : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFitCases, SizeAndCentre) {
    const FitCase& c = GetParam();
    // The proportional mode depends on the shape of a cell, so it is fixed here and the expected
    // sizes hold whatever the current font is.
    CellSize cell(8, 16);
    const auto dib = MakeDib24(c.pictureWidth, c.pictureHeight,
                               [](int x, int y) { return (x + y) % 2 ? black : 0x404040u; });
    // The lighter squares may turn into spaces, but those are not 0 either, so the rectangle found
    // below is the whole fitted picture.
    const Page page = Converted(dib, c.pageWidth, c.pageHeight, c.squish);
    const Rect got = Covered(page);
    EXPECT_EQ(got.left, c.covered.left);
    EXPECT_EQ(got.top, c.covered.top);
    EXPECT_EQ(got.right, c.covered.right);
    EXPECT_EQ(got.bottom, c.covered.bottom);
}

// Spare cells are halved and cut down to find the left and top margins. The first case scales 100
// x 50 by 0.4 to 40 x 20 and starts at row (40 - 20) / 2 = 10. A proportional 10 x 10 becomes 10 x
// 5 and starts at row 35 / 2 = 17. A margin of 3 splits into 1 before and 2 after.
const FitCase fitCases[] = {
    {"DirectReducesAndCentresVertically", 100, 50, 40, 40, squishDirect, {0, 10, 40, 30}},
    {"FreeFillsThePage", 100, 50, 40, 40, squishFree, {0, 0, 40, 40}},
    {"DirectNeverEnlarges", 10, 10, 40, 40, squishDirect, {15, 15, 25, 25}},
    // The height is first scaled by 8 / 16, so a small square picture is half as many rows.
    {"ProportionalHalvesRowsOfASmallPicture", 10, 10, 40, 40, squishProportional, {15, 17, 25, 22}},
    {"FreeEnlarges", 10, 10, 40, 40, squishFree, {0, 0, 40, 40}},
    {"ProportionalSquare", 100, 100, 100, 100, squishProportional, {0, 25, 100, 75}},
    {"OddMarginLeavesTheExtraCellRightAndBelow", 3, 3, 6, 6, squishDirect, {1, 1, 4, 4}},
    {"UnknownModeIsFree", 10, 10, 40, 40, 7, {0, 0, 40, 40}},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// within the suite.
INSTANTIATE_TEST_SUITE_P(Picture, PictureFitCases, testing::ValuesIn(fitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureOnPage, StretchRepeatsAndDropsWholePixels) {
    const auto dib = MakeDib24(4, 1, [](int x, int) { return x % 2 ? black : white; });
    // Going from 4 columns to 8 shows each pixel twice.
    EXPECT_EQ(PageRows(Converted(dib, 8, 1, squishFree)), (std::vector<std::string>{"  @@  @@"}));
    // Each of two cells shows the pixel under its centre: columns 1 and 3.
    EXPECT_EQ(PageRows(Converted(dib, 2, 1, squishFree)), (std::vector<std::string>{"@@"}));
}

TEST(PictureOnPage, TooThinForACellLeavesThePageEmpty) {
    // Fitting 300 columns into 10 scales the single row to a thirtieth of a cell, which is cut to
    // 0 rows. That counts as success with nothing drawn, and the dots are empty cells.
    const auto dib = MakeDib24(300, 1, [](int, int) { return black; });
    const Page page = Converted(dib, 10, 10, squishDirect);
    EXPECT_EQ(PageRows(page), std::vector<std::string>(10, ".........."));
}

TEST(PictureOnPage, WidthBeyondSixteenBitsIsFittedNotWrapped) {
    // 70 000 columns would be 4 464 in 16 bits; fitted whole they make 10 x 1 cells.
    const auto dib =
        MakeDib24(70000, 7000 / 1000, [](int x, int) { return x < 35000 ? white : black; });
    int16_t width = 0, height = 0;
    // The height follows the width: 7000 * 74 / 70000 is 7.4, cut to 7. The page's 1000 rows are
    // no limit here.
    PictureFit(70000, 7000, 74, 1000, squishDirect, width, height);
    EXPECT_EQ(width, 74);
    EXPECT_EQ(height, 7);
    const Page page = Converted(dib, 10, 1, squishFree);
    // Each of the ten cells stands for 7000 columns, so the change at column 35000 falls exactly
    // between the fifth and the sixth.
    EXPECT_EQ(PageRows(page), (std::vector<std::string>{"     @@@@@"}));
}

// The same picture, two columns of white, one of black and two of a mid gray over three rows,
// written in every depth and layout that is read.
constexpr uint32_t mid = 0x808080;
// The colours are grays with equal channels, so an encoder below can derive all three from the
// lowest byte. The rows are alike, so every layout has the same expected lines.
uint32_t Pattern(int x, int) {
    return x < 2 ? white : x == 2 ? black : mid;
}

// One encoding of the shared pattern, held as a finished bitmap block.
struct DepthCase {
    const char* name;
    std::vector<uint8_t> dib;
};

std::vector<DepthCase> DepthCases() {
    // Gives each pixel its place in the palette below: black 0, mid gray 1, white 2. The two
    // orders must agree.
    auto index = [](int x, int y) {
        const uint32_t c = Pattern(x, y);
        return c == white ? 2u : c == black ? 0u : 1u;
    };
    const std::vector<uint32_t> palette = {black, mid, white};
    // Cuts each channel to 5 bits, so 0x80 becomes 16. Widened again it is not exactly 0x80, but
    // still within the band of grays that the ramp shows as '='.
    auto from555 = [](int x, int y) {
        const uint32_t c = Pattern(x, y);
        const uint32_t v = (c & 0xFF) >> 3;
        return v << 10 | v << 5 | v;
    };
    // Green keeps 6 bits and the others 5: 0x80 gives 16, 32 and 16, packed as 0x8410.
    auto from565 = [](int x, int y) {
        const uint32_t c = Pattern(x, y) & 0xFF;
        return (c >> 3) << 11 | (c >> 2) << 5 | (c >> 3);
    };
    auto rgbx = [](int x, int y) { return Pattern(x, y); };
    // Puts blue in the top byte, then green, then red, and leaves the lowest byte 0. It must match
    // the masks of the reversed case, which name red first, at 0x0000FF00.
    auto xbgr = [](int x, int y) {
        const uint32_t c = Pattern(x, y);
        return (c & 0xFF) << 24 | ((c >> 8) & 0xFF) << 16 | ((c >> 16) & 0xFF) << 8;
    };
    std::vector<DepthCase> cases = {
        {"Indexed4", MakeDib(5, 3, 4, palette, index)},
        {"Indexed8", MakeDib(5, 3, 8, palette, index)},
        {"Indexed8TopDown", MakeDib(5, 3, 8, palette, index, true)},
        {"Rgb555", MakeDib(5, 3, 16, {}, from555)},
        {"Masks565", MakeDib(5, 3, 16, {}, from565, false, {0xF800, 0x07E0, 0x001F})},
        {"Rgb24", MakeDib24(5, 3, Pattern)},
        {"Rgb24TopDown", MakeDib(5, 3, 24, {}, Pattern, true)},
        {"Rgb32", MakeDib(5, 3, 32, {}, rgbx)},
        {"Masks32Reversed",
         MakeDib(5, 3, 32, {}, xbgr, false, {0x0000FF00, 0x00FF0000, 0xFF000000})},
    };
    // An 8-bit table read as 1-bit without a table of its own would be wrong; a real 1-bit
    // bitmap has only two colours, so its pattern is white, white, black, black, white.
    return cases;
}

class PictureDepthCases : public testing::TestWithParam<DepthCase> {};

TEST_P(PictureDepthCases, ReadsTheSamePicture) {
    const Page page = Converted(GetParam().dib, 5, 3, squishDirect);
    // White, black and mid gray become ' ', '@' and '='. With 15 pixels nothing is cut off at the
    // ends, so the mid gray stays near the middle.
    EXPECT_EQ(PageRows(page), std::vector<std::string>(3, "  @==")) << PagePicture(page);
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureDepthCases, testing::ValuesIn(DepthCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureOnPage, OneBitUsesItsColourTable) {
    // Index 0 is white here, the reverse of the usual table.
    const auto dib =
        MakeDib(5, 2, 1, {white, black}, [](int x, int y) { return (x + y) % 2 ? 1u : 0u; });
    // Pixel (0, 0) has index 0 and shows as a space. Taking the index itself for the brightness
    // would swap the two characters.
    EXPECT_EQ(PageRows(Converted(dib, 5, 2, squishDirect)),
              (std::vector<std::string>{" @ @ ", "@ @ @"}));
}

TEST(PictureOnPage, OneBitWithoutColourCountHasTwoEntries) {
    auto dib = MakeDib(3, 1, 1, {black, white}, [](int x, int) { return x == 1 ? 1u : 0u; });
    DibPut32(dib, 32, 0); // biClrUsed 0: two entries all the same
    // If 0 were taken to mean no table, the pixels would be read from the colour entries, 8 bytes
    // too early.
    EXPECT_EQ(PageRows(Converted(dib, 3, 1, squishDirect)), (std::vector<std::string>{"@ @"}));
}

TEST(PictureOnPage, CoreHeaderWithThreeByteEntries) {
    // 12-byte header, 1-bit: two colour entries of three bytes each, then one padded row.
    std::vector<uint8_t> dib(12 + 6 + 4, 0);
    // In this older header width, height, planes and bit count are 16-bit fields at offsets 4, 6,
    // 8 and 10. The colour entries fill bytes 12 to 17 and the row starts at 18.
    DibPut32(dib, 0, 12);
    DibPut16(dib, 4, 4);
    DibPut16(dib, 6, 1);
    DibPut16(dib, 8, 1);
    DibPut16(dib, 10, 1);
    dib[15] = dib[16] = dib[17] = 0xFF; // entry 1 white
    dib[18] = 0xA0;                     // 1 0 1 0
    EXPECT_EQ(PageRows(Converted(dib, 4, 1, squishDirect)), (std::vector<std::string>{" @ @"}));
}

// Headers that claim more than their block holds, or what is not read.
struct HostileCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
};

// The block to damage is 88 bytes long. A fifth row would need 60 bytes where 48 are left, and 20
// colour entries would add 80. Several values are picked to wrap in 32 bits: 0x40000000 entries of
// 4 bytes come to 0, as does a row of 0x40000000 pixels of 32 bits, and 0x80000000 has no positive
// counterpart as a height. The last case keeps only 4 of the 12 bytes its masks need.
const HostileCase hostileCases[] = {
    {"Empty", [](auto& d) { d.clear(); }},
    {"ThreeBytes", [](auto& d) { d.resize(3); }},
    {"HeaderLongerThanBlock", [](auto& d) { DibPut32(d, 0, static_cast<uint32_t>(d.size() + 1)); }},
    {"HeaderSizeHuge", [](auto& d) { DibPut32(d, 0, 0xFFFFFFF0u); }},
    {"HeaderSizeUnknown", [](auto& d) { DibPut32(d, 0, 20); }},
    {"HeaderTruncated", [](auto& d) { d.resize(30); }},
    {"WidthZero", [](auto& d) { DibPut32(d, 4, 0); }},
    {"WidthNegative", [](auto& d) { DibPut32(d, 4, 0xFFFFFFFCu); }},
    {"HeightZero", [](auto& d) { DibPut32(d, 8, 0); }},
    {"HeightMostNegative", [](auto& d) { DibPut32(d, 8, 0x80000000u); }},
    {"WidthHuge", [](auto& d) { DibPut32(d, 4, 0x7FFFFFFF); }},
    {"WidthAndHeightHuge", [](auto& d) { DibPut32(d, 4, 0x7FFFFFFF), DibPut32(d, 8, 0x7FFFFFFF); }},
    {"WidthAndHeightWrapTo0",
     [](auto& d) { DibPut32(d, 4, 0x40000000), DibPut32(d, 8, 0x40000000), DibPut16(d, 14, 32); }},
    {"HeightOneRowTooMany", [](auto& d) { DibPut32(d, 8, 5); }},
    {"RowsOneByteShort", [](auto& d) { d.pop_back(); }},
    {"BitCountZero", [](auto& d) { DibPut16(d, 14, 0); }},
    {"BitCountTwo", [](auto& d) { DibPut16(d, 14, 2); }},
    {"BitCount64", [](auto& d) { DibPut16(d, 14, 64); }},
    {"RunLength8", [](auto& d) { DibPut32(d, 16, 1); }},
    {"EmbeddedJpeg", [](auto& d) { DibPut32(d, 16, 4); }},
    {"MasksOn24Bits", [](auto& d) { DibPut32(d, 16, 3); }},
    {"ColourCountHuge", [](auto& d) { DibPut32(d, 32, 0x40000000); }},
    {"ColourCountWraps", [](auto& d) { DibPut32(d, 32, 0xFFFFFFFFu); }},
    {"ColourTablePastRows", [](auto& d) { DibPut32(d, 32, 20); }},
    {"MasksMissing", [](auto& d) { DibPut16(d, 14, 32), DibPut32(d, 16, 3), d.resize(44); }},
};

class HostileHeaders : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileHeaders, RefusedOnceWithThePageUnchanged) {
    // 4 x 4 pixels of 24 bits: 48 bytes of rows after the 40-byte header.
    std::vector<uint8_t> dib = MakeDib24(4, 4, [](int, int) { return black; });
    GetParam().damage(dib);
    // Has to exist before the conversion starts, as it collects what is shown during the call.
    RecordingMessages messages;
    Page page = PageFromRows({"abcd", "efgh"});
    // Kept to prove that the header is checked before a cell is written.
    const Page before = page;
    EXPECT_EQ(PictureOnPage(page, dib.data(), static_cast<uint32_t>(dib.size()), false, squishFree,
                            Ramp()),
              static_cast<Error>(EINVAL));
    EXPECT_EQ(PageRows(page), PageRows(before));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("cannot be converted"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Picture, HostileHeaders, testing::ValuesIn(hostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureOnPage, NullBlockIsRefused) {
    RecordingMessages messages;
    Page page = PageFromRows({"ab"});
    // The size of 100 would be enough for a header, so the refusal has to come from the null
    // pointer.
    EXPECT_EQ(PictureOnPage(page, nullptr, 100, false, squishFree, Ramp()),
              static_cast<Error>(EINVAL));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A vector picture whose left half is black, drawn as the port would.
class HalfBlackPictures final : public PicturesPort {
public:
    // Registers itself as the one global port and clears it again on destruction. The object must
    // therefore outlive each conversion, and a test that makes none runs without a port.
    HalfBlackPictures() { SetPicturesPort(this); }
    ~HalfBlackPictures() override { SetPicturesPort(nullptr); }
    // Reports a natural size of 40 x 20 whatever the data says; only an empty block fails.
    Error VectorSize(const uint8_t*, uint32_t size, int32_t& width, int32_t& height) override {
        if (size == 0) return EINVAL;
        width = 40;
        height = 20;
        return 0;
    }
    // Notes the raster's size so a test can see what was asked for, then blackens the left half
    // and leaves the rest as it was handed over.
    Error DrawVector(Offscreen& raster, const uint8_t*, uint32_t) override {
        drawnWidth = raster.width;
        drawnHeight = raster.height;
        OffscreenFillRect(raster, Rect{0, 0, raster.width / 2, raster.height}, offBlack);
        return 0;
    }
    int32_t drawnWidth = 0, drawnHeight = 0;
};

TEST(PictureOnPage, VectorPictureIsDrawnAtTheFittedSize) {
    HalfBlackPictures pictures;
    const std::string svg = "<svg/>";
    Page page;
    ASSERT_EQ(PageNew(page, 8, 8), 0u);
    ASSERT_EQ(PictureOnPage(page, reinterpret_cast<const uint8_t*>(svg.data()),
                            static_cast<uint32_t>(svg.size()), true, squishDirect, Ramp()),
              0u);
    // A width of 40 reduced to 8 takes the height from 20 to 4, and one cell stands for one raster
    // pixel. The 4 spare rows are split evenly, so the picture covers rows 2 to 5. Its white half
    // shows as spaces, while the margins stay empty.
    EXPECT_EQ(pictures.drawnWidth, 8);
    EXPECT_EQ(pictures.drawnHeight, 4);
    EXPECT_EQ(PageRows(page),
              (std::vector<std::string>{"........", "........", "@@@@    ", "@@@@    ", "@@@@    ",
                                        "@@@@    ", "........", "........"}));
}

TEST(PictureOnPage, VectorPictureThatCannotBeReadIsReported) {
    RecordingMessages messages;
    HalfBlackPictures pictures;
    Page page = PageFromRows({"ab"});
    // The port reports the empty block as EINVAL. That code is returned as it is, before the page
    // is touched.
    EXPECT_EQ(PictureOnPage(page, nullptr, 0, true, squishFree, Ramp()),
              static_cast<Error>(EINVAL));
    EXPECT_EQ(PageRows(page), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(PictureOnPage, VectorPictureWithoutAPortIsReported) {
    RecordingMessages messages;
    Page page = PageFromRows({"ab"});
    const uint8_t svg[] = "<svg/>";
    // No port is registered here, since the tests that use one clear it when they end. The size
    // includes the literal's terminating 0.
    EXPECT_EQ(PictureOnPage(page, svg, sizeof svg, true, squishFree, Ramp()),
              static_cast<Error>(EINVAL));
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
