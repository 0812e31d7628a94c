/*
 * Tests the page effects at two levels: as transforms from one page into another, and as commands
 * on a document with a floating selection. The page tests spell pages as rows of text, run one or
 * two transforms and compare the rows that come out. The document tests float a selection by hand,
 * then check its cells, its position and what Undo restores. The darkness tables are globals, so
 * the test that disturbs them puts them back before it ends.
 */
#include "edit/effects.h"

#include "document/document.h"
#include "edit/edit_commands.h"
#include "fake_fonts.h"
#include "page_text.h"
#include "prefs/fonts.h"
#include "recording_messages.h"
#include "tools/framework/tool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. After a
// failed transform the caller still compares whatever rows the result holds.
Rows Transformed(const Rows& rows, int16_t code) {
    Page result;
    EXPECT_EQ(PageTransform(PageFromRows(rows), code, result), 0u);
    return PageRows(result);
}

struct EffectCase {
    const char* name;
    int16_t code;
    Rows before;
    Rows after;
};

// An asymmetric page, so that every effect shows which way it went.
const Rows abcdef = {"abc", "def"};

TEST(PageTransform, EveryEffectMovesCellsAsItsTableSays) {
    // Flips move cells but do not mirror the characters, so "ab/" becomes "/ba" and not "\ba".
    // Explode puts an empty cell after each cell. Implode reads the columns in pairs and keeps one
    // cell of each: "  a" is the pair of two spaces, which leaves one space, and then the unpaired
    // 'a'.
    const std::vector<EffectCase> cases = {
        {"flip horizontal keeps the slash", effectFlipHorizontal, {"ab/"}, {"/ba"}},
        {"flip horizontal", effectFlipHorizontal, abcdef, {"cba", "fed"}},
        {"flip vertical", effectFlipVertical, abcdef, {"def", "abc"}},
        {"rotate right", effectRotateRight, abcdef, {"da", "eb", "fc"}},
        {"rotate left", effectRotateLeft, abcdef, {"cf", "be", "ad"}},
        {"rotate 180", effectRotate180, abcdef, {"fed", "cba"}},
        {"explode", effectExplode, {"abc", "d.e"}, {"a.b.c.", "d...e."}},
        {"implode undoes explode", effectImplode, {"a.b.c."}, {"abc"}},
        {"implode: a space gives way, the odd last cell stands alone",
         effectImplode,
         {"a b"},
         {"ab"}},
        {"implode: a leading space gives way", effectImplode, {" x"}, {"x"}},
        {"implode: two spaces stay one", effectImplode, {"  a"}, {" a"}},
        {"implode of one column", effectImplode, {"a", "b"}, {"a", "b"}},
    };
    for (const EffectCase& c : cases) EXPECT_EQ(Transformed(c.before, c.code), c.after) << c.name;
}

TEST(PageTransform, InversePairsGiveBackThePage) {
    // No spaces here: imploding lets a space give way to its empty partner.
    const Rows page = {"ab/\\", "c.|-", ".#x_"};
    // Flips and the half turn undo themselves, and the quarter turns are tried in both orders.
    // Explode and implode are tried in one order, since implode drops half of the cells and
    // explode could not bring them back.
    const std::pair<int16_t, int16_t> pairs[] = {
        {effectFlipHorizontal, effectFlipHorizontal}, {effectFlipVertical, effectFlipVertical},
        {effectRotateRight, effectRotateLeft},        {effectRotateLeft, effectRotateRight},
        {effectRotate180, effectRotate180},           {effectExplode, effectImplode},
    };
    for (auto [first, second] : pairs) {
        Page once, twice;
        ASSERT_EQ(PageTransform(PageFromRows(page), first, once), 0u);
        ASSERT_EQ(PageTransform(once, second, twice), 0u);
        EXPECT_EQ(PageRows(twice), page) << first << " then " << second;
    }
}

TEST(PageTransform, RotatesAPageLargerThanOneBlock) {
    // 70 x 45 crosses the 32-cell blocks on both axes.
    Page source;
    ASSERT_EQ(PageNew(source, 70, 45), 0u);
    // The values run from 1 to 250, so no cell is the empty 0. A cell 32 columns away differs by
    // 32, and one 32 rows away by 2240, which is 240 modulo 250, so a block copied to the wrong
    // place shows up on either axis.
    for (int r = 0; r < 45; ++r)
        for (int c = 0; c < 70; ++c) source.At(c, r) = static_cast<uint8_t>(1 + (r * 70 + c) % 250);
    Page right, left;
    ASSERT_EQ(PageTransform(source, effectRotateRight, right), 0u);
    ASSERT_EQ(PageTransform(source, effectRotateLeft, left), 0u);
    // Width and height must have changed places before the loops below use them as bounds.
    ASSERT_EQ(right.width, 45);
    ASSERT_EQ(right.height, 70);
    for (int r = 0; r < 70; ++r)
        for (int c = 0; c < 45; ++c) {
            // For the top left cell, r and c are 0: turning right takes it from source (0, 44),
            // the bottom left corner, and turning left from (69, 0), the top right one.
            ASSERT_EQ(right.At(c, r), source.At(r, 45 - 1 - c)) << r << "," << c;
            ASSERT_EQ(left.At(c, r), source.At(70 - 1 - r, c)) << r << "," << c;
        }
}

TEST(PageTransform, RefusesWhatItCannotMakeAndKeepsTheResult) {
    RecordingMessages messages;
    Page result = PageFromRows({"keep"});
    EXPECT_EQ(PageTransform(PageFromRows({"ab"}), 7, result), Error(EINVAL));
    // Width and height are set by hand with no cells behind them; exploding would double the width
    // to 40000, and the refusal has to come from that size alone.
    Page wide;
    wide.width = 20000; // exploded it would pass the widest page a row can hold
    wide.height = 0;
    EXPECT_EQ(PageTransform(wide, effectExplode, result), Error(EOVERFLOW));
    // The same result page went into both refused calls, so its old row shows that neither wrote
    // to it.
    EXPECT_EQ(PageRows(result), Rows{"keep"});
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST(PageInvert, EveryCellBecomesThePictureCharacterOfTheOppositeDarkness) {
    // Local tables passed as arguments, so the global ones stay as they are. '+' has darkness 128,
    // its opposite is 255 - 128 = 127, and that level lies in the middle band and gives '+' again.
    std::array<uint8_t, 256> charGrays{}, grayChars{};
    charGrays['#'] = 255;
    charGrays['+'] = 128;
    for (int level = 0; level < 256; ++level)
        grayChars[level] = level < 64 ? ' ' : level < 192 ? '+' : '#';
    Page page = PageFromRows({" #+."}); // '.' is an empty cell, darkness 0 like the space
    PageInvert(page, charGrays, grayChars);
    EXPECT_EQ(PageRows(page), Rows{"# +#"});
}

} // namespace

namespace {

// A document with the Select tool current and `front` floating at (3, 2) over a 10 x 5 page.
void FloatOnDocument(Document& document, const Rows& front) {
    // The state is written directly, without a tool or command, so no undo step exists yet and the
    // window is not marked dirty.
    ASSERT_EQ(PageNew(document.now.back, 10, 5), 0u);
    document.now.front = PageFromRows(front);
    document.now.floating = 1;
    document.now.floatCol = 3;
    document.now.floatRow = 2;
    document.now.tool = toolSelect;
}

TEST(DocumentTransform, OffersTheEffectsOnlyForAFloatingSelection) {
    Document document;
    // effectQuery changes nothing here; the return value answers whether effects are on offer, 1
    // for yes and 0 for no.
    EXPECT_EQ(DocumentTransform(document, effectQuery), 0);
    FloatOnDocument(document, abcdef);
    EXPECT_EQ(DocumentTransform(document, effectQuery), 1);
    document.now.tool = toolText; // a text rectangle floats, but the effects are the Select tool's
    EXPECT_EQ(DocumentTransform(document, effectQuery), 0);
}

TEST(DocumentTransform, AnEffectIsOneUndoStepAndKeepsTheCorner) {
    RecordingMessages messages;
    Document document;
    FloatOnDocument(document, abcdef);
    // Set beforehand so that the checks below can tell whether the rotation resets them.
    document.now.format = formatBitmap;
    document.now.transparency = spaceTransparent;

    EXPECT_EQ(DocumentTransform(document, effectRotateRight), 0);
    EXPECT_EQ(PageRows(document.now.front), (Rows{"da", "eb", "fc"}));
    EXPECT_EQ(document.now.floatCol, 3);
    EXPECT_EQ(document.now.floatRow, 2);
    EXPECT_EQ(document.now.format, formatBitmap); // the source is kept for a later rebuild
    EXPECT_EQ(document.now.transparency, spaceTransparent);
    EXPECT_TRUE(document.windowDirty);

    DocumentUndo(document);
    EXPECT_EQ(PageRows(document.now.front), abcdef);
    // Undo swaps the two latest states, so a second one brings the rotation back.
    DocumentUndo(document);
    EXPECT_EQ(PageRows(document.now.front), (Rows{"da", "eb", "fc"}));
    EXPECT_TRUE(messages.shown.empty());
}

// Invert needs the characters' darkness. When measuring it fails, nothing is inverted, and no
// undo step is spent on it: the document stays clean, and Undo still takes back the step
// before.
TEST(DocumentTransform, InvertWhoseDarknessCannotBeMeasuredTakesNoUndoStep) {
    RecordingMessages messages;
    FakeFonts fonts;
    fonts.failDrawing = EIO;
    const auto savedPixels = charPixels;
    const auto savedGrays = charGrays;
    const auto savedChars = grayChars;
    Document document;
    FloatOnDocument(document, abcdef);

    // Makes the next invert measure the darkness afresh, which is where the failing fonts come in.
    // It is called again before the second invert for the same reason.
    DeferFontGrays();
    // The result is 0 here just as after an effect that worked, so the cells and the dirty flag
    // have to show that nothing happened.
    EXPECT_EQ(DocumentTransform(document, effectInvert), 0);
    EXPECT_EQ(PageRows(document.now.front), abcdef);
    EXPECT_FALSE(document.windowDirty);

    EXPECT_EQ(DocumentTransform(document, effectRotateRight), 0);
    DeferFontGrays();
    EXPECT_EQ(DocumentTransform(document, effectInvert), 0);
    EXPECT_EQ(PageRows(document.now.front), (Rows{"da", "eb", "fc"}));
    // Had the failed invert taken a step, this Undo would give back the rotated page instead of
    // the one before the rotation.
    DocumentUndo(document);
    EXPECT_EQ(PageRows(document.now.front), abcdef);
    // One attempt at drawing for each of the two inverts.
    EXPECT_EQ(fonts.drawCellsCalls, 2);

    charPixels = savedPixels;
    charGrays = savedGrays;
    grayChars = savedChars;
}

} // namespace
