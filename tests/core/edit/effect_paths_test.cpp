// Every effect, on every instruction set this machine runs, against a cell-by-cell rendering
// of its table, on sizes that leave every kind of partial block at the edges.
#include "edit/effect_kernels.h"
#include "edit/effects.h"

#include "document/document.h"
#include "edit/edit_commands.h"
#include "prefs/fonts.h"
#include "recording_messages.h"
#include "tools/framework/tool.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Output cell (r, c) from the table of effects, one cell at a time.
Page Reference(const Page& source, int16_t code) {
    const int w = source.width, h = source.height;
    // Quarter turns swap the two sides. Explode doubles the width, and implode halves it rounding
    // up, so 5 columns become 3.
    const int outWidth = code == effectRotateRight || code == effectRotateLeft ? h
                         : code == effectExplode                               ? 2 * w
                         : code == effectImplode                               ? (w + 1) / 2
                                                                               : w;
    const int outHeight = code == effectRotateRight || code == effectRotateLeft ? w : h;
    Page out;
    EXPECT_EQ(PageNew(out, static_cast<int16_t>(outWidth), static_cast<int16_t>(outHeight)), 0u);
    for (int r = 0; r < outHeight; ++r)
        for (int c = 0; c < outWidth; ++c) {
            uint8_t cell = 0;
            switch (code) {
            case effectFlipHorizontal:
                cell = source.At(w - 1 - c, r);
                break;
            case effectFlipVertical:
                cell = source.At(c, h - 1 - r);
                break;
            case effectRotateRight:
                // Each output row is a source column read from the bottom up, so the top left cell
                // comes from the source's bottom left.
                cell = source.At(r, h - 1 - c);
                break;
            case effectRotateLeft:
                // The opposite turn: the top left cell comes from the source's top right.
                cell = source.At(w - 1 - r, c);
                break;
            case effectRotate180:
                cell = source.At(w - 1 - c, h - 1 - r);
                break;
            case effectExplode:
                // Source cells go to the even columns, and each odd column is an empty cell, zero
                // and not a space.
                cell = c % 2 == 0 ? source.At(c / 2, r) : 0;
                break;
            case effectImplode:
                // Of each pair the left cell is kept unless it is a space, when the right one
                // takes its place; a zero on the left is kept. With an odd width the last cell has
                // no partner and is copied: for w = 5 and c = 2, 2 * 2 + 1 reaches 5, so cell 4 is
                // taken.
                if (2 * c + 1 >= w)
                    cell = source.At(w - 1, r);
                else
                    cell =
                        source.At(2 * c, r) == ' ' ? source.At(2 * c + 1, r) : source.At(2 * c, r);
                break;
            }
            out.At(c, r) = cell;
        }
    return out;
}

// Random cells, a quarter of them spaces so implode meets runs of them.
Page RandomPage(int w, int h, std::mt19937& random) {
    Page page;
    EXPECT_EQ(PageNew(page, static_cast<int16_t>(w), static_cast<int16_t>(h)), 0u);
    for (uint8_t& cell : page.data)
        cell = random() % 4 == 0 ? uint8_t{' '} : static_cast<uint8_t>(random());
    return page;
}

struct Size {
    int w, h;
};

// Single cells, rows and columns, and widths and heights on either side of the 16-, 32- and
// 64-cell blocks the loops work in.
const std::vector<Size> sizes = {
    {1, 1},   {1, 40},  {40, 1},  {0, 5},   {5, 0},   {17, 33}, {63, 65},  {500, 500}, {15, 16},
    {16, 15}, {16, 16}, {17, 17}, {31, 31}, {32, 32}, {33, 33}, {63, 16},  {64, 16},   {65, 16},
    {64, 64}, {65, 63}, {127, 9}, {128, 2}, {129, 3}, {3, 129}, {191, 47}, {2, 500},   {499, 3},
};

// Invert is left out because it maps codes through the gray tables and moves no cells; it has a
// test of its own.
const int16_t codes[] = {effectFlipHorizontal, effectFlipVertical, effectRotateRight,
                         effectRotateLeft,     effectRotate180,    effectExplode,
                         effectImplode};

// Paths this machine cannot run are skipped, since executing their instructions would end the
// program. On such a machine the tests pass without having covered them.
std::vector<EffectPath> PathsHere() {
    std::vector<EffectPath> paths;
    for (EffectPath path : {EffectPath::portable, EffectPath::avx2, EffectPath::avx512})
        if (EffectPathRuns(path)) paths.push_back(path);
    return paths;
}

// Labels a failure with the path, effect and size, which the loops would otherwise leave unknown.
std::string Where(EffectPath path, int16_t code, Size size) {
    return "path " + std::to_string(static_cast<int>(path)) + ", effect " + std::to_string(code) +
           ", " + std::to_string(size.w) + " x " + std::to_string(size.h);
}

TEST(EffectPaths, TheFastestIsOneThatRuns) {
    EXPECT_TRUE(EffectPathRuns(EffectPath::portable));
    EXPECT_TRUE(EffectPathRuns(FastestEffectPath()));
}

TEST(EffectPaths, EveryPathMovesEveryCellAsTheTableSays) {
    // The fixed seed makes a failure repeatable. Pages are drawn inside the path loop, so each
    // path meets different cells.
    std::mt19937 random(7);
    for (EffectPath path : PathsHere())
        for (Size size : sizes) {
            const Page source = RandomPage(size.w, size.h, random);
            for (int16_t code : codes) {
                const Page expected = Reference(source, code);
                Page result;
                ASSERT_EQ(PageTransformOn(path, source, code, result), 0u);
                EXPECT_EQ(result.width, expected.width) << Where(path, code, size);
                EXPECT_EQ(result.height, expected.height) << Where(path, code, size);
                // Compared as a single truth value so that a mismatch does not print whole pages,
                // which reach 1000 x 500 cells after explode.
                EXPECT_TRUE(result.data == expected.data) << Where(path, code, size);
                // Into a result of the output's size, as the command does: every cell written.
                Page reused = RandomPage(expected.width, expected.height, random);
                ASSERT_EQ(PageTransformOn(path, source, code, reused), 0u);
                EXPECT_EQ(reused.width, expected.width) << Where(path, code, size) << " reused";
                EXPECT_TRUE(reused.data == expected.data) << Where(path, code, size) << " reused";
                // And the page made into its own result.
                Page page = source;
                ASSERT_EQ(PageTransformOn(path, page, code, page), 0u);
                EXPECT_EQ(page.width, expected.width) << Where(path, code, size) << " itself";
                EXPECT_TRUE(page.data == expected.data) << Where(path, code, size) << " itself";
            }
        }
}

TEST(EffectPaths, EveryPathInvertsEveryCode) {
    std::mt19937 random(11);
    // These locals hide the global tables of the same names; the function under test gets them as
    // arguments.
    std::array<uint8_t, 256> charGrays{}, grayChars{};
    for (int i = 0; i < 256; ++i) {
        charGrays[i] = static_cast<uint8_t>(random());
        grayChars[i] = static_cast<uint8_t>(random());
    }
    for (EffectPath path : PathsHere())
        for (Size size : sizes) {
            Page page = RandomPage(size.w, size.h, random);
            std::vector<uint8_t> expected = page.data;
            // A code becomes its gray, the gray is mirrored, and that gray becomes a code again:
            // with charGrays[65] = 200 the result is grayChars[55]. Computed from a copy, as the
            // invert works in place.
            for (uint8_t& cell : expected) cell = grayChars[255 - charGrays[cell]];
            PageInvertOn(path, page, charGrays, grayChars);
            EXPECT_TRUE(page.data == expected) << Where(path, effectInvert, size);
        }
}

// The menu's way in: the Select tool floating a page over the drawing, each effect one undo
// step, on a size that is not a whole number of blocks either way.
TEST(EffectPaths, TheCommandGivesTheTableResultAndUndoGivesTheSelectionBack) {
    RecordingMessages messages;
    std::mt19937 random(13);
    // The command reads the global tables, so they are saved here and put back at the end for the
    // tests that follow.
    const std::array<uint8_t, 256> savedGrays = charGrays, savedChars = grayChars;
    for (int i = 0; i < 256; ++i) {
        // The gray mirrored is the code itself again, 255 - (255 - i) = i, so each cell turns into
        // ' ' + cell % 90: 'A', 65, becomes 97, 'a'.
        charGrays[i] = static_cast<uint8_t>(255 - i);
        grayChars[i] = static_cast<uint8_t>(' ' + i % 90);
    }
    const Page source = RandomPage(71, 37, random);
    for (int16_t code :
         {effectFlipHorizontal, effectFlipVertical, effectRotateRight, effectRotateLeft,
          effectRotate180, effectExplode, effectImplode, effectInvert}) {
        Document document;
        // Large enough for every result at column 4, row 3: explode makes it 142 wide and a
        // quarter turn 71 high.
        ASSERT_EQ(PageNew(document.now.back, 200, 100), 0u);
        document.now.front = source;
        document.now.floating = 1;
        document.now.floatCol = 4;
        document.now.floatRow = 3;
        document.now.tool = toolSelect;
        // The query reports that a transform is possible, and must leave the selection as it is,
        // because the effect below is compared with the untouched source.
        ASSERT_EQ(DocumentTransform(document, effectQuery), 1);

        EXPECT_EQ(DocumentTransform(document, code), 0);
        Page expected;
        if (code == effectInvert) {
            expected = source;
            for (uint8_t& cell : expected.data) cell = grayChars[255 - charGrays[cell]];
        } else {
            expected = Reference(source, code);
        }
        EXPECT_EQ(document.now.front.width, expected.width) << code;
        EXPECT_EQ(document.now.front.height, expected.height) << code;
        EXPECT_TRUE(document.now.front.data == expected.data) << code;
        // The upper left corner stays put even when the effect changes the selection's size.
        EXPECT_EQ(document.now.floatCol, 4);
        EXPECT_EQ(document.now.floatRow, 3);

        // One undo must bring back both the old size and the old cells.
        DocumentUndo(document);
        EXPECT_EQ(document.now.front.width, source.width) << code;
        EXPECT_TRUE(document.now.front.data == source.data) << code;
    }
    charGrays = savedGrays;
    grayChars = savedChars;
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
