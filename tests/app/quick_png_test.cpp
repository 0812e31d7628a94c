// The launcher decodes RGB PNGs itself; what it makes must be byte for byte what the window
// program's Qt reader makes of the same file.
#include "app/cli/quick_png.h"
#include "app/ports/qt_pictures.h"
#include "test_png.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The reference result. ReadPicture returns 0 on success, and a failure is recorded here while the
// comparison in the caller still runs.
std::vector<uint8_t> ReadByQt(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> picture;
    bool vector = false;
    const QByteArray bytes(reinterpret_cast<const char*>(png.data()),
                           static_cast<qsizetype>(png.size()));
    EXPECT_EQ(ReadPicture(bytes, picture, vector, QSize(74, 74)), 0);
    return picture;
}

TEST(QuickReadPng, MatchesTheQtReaderByteForByte) {
    struct Case {
        int width, height;
        PngKind kind;
    };
    const Case cases[] = {
        {301, 203, PngKind::rgb},        {1, 1, PngKind::rgb},
        {97, 61, PngKind::interlaced},   {120, 80, PngKind::gamma},
        {120, 80, PngKind::linearGamma}, {120, 80, PngKind::srgb},
        {2000, 3, PngKind::rgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " kind " +
                     std::to_string(static_cast<int>(c.kind)));
        const std::vector<uint8_t> png = TestPng(c.width, c.height, c.kind);
        std::vector<uint8_t> quick;
        // Stops the test when the quick reader declines, since there would be no picture to
        // compare.
        ASSERT_TRUE(QuickReadPng(png.data(), png.size(), quick));
        EXPECT_TRUE(quick == ReadByQt(png));
    }
}

TEST(QuickReadPng, LeavesToQtWhatItCannotBeSureOf) {
    std::vector<uint8_t> dib;
    // Each of these is a valid PNG of a kind the quick reader must decline, so false here means
    // "left to Qt" and not "broken file".
    for (const PngKind kind : {PngKind::transparentColour, PngKind::rgba, PngKind::gray,
                               PngKind::palette, PngKind::rgb16}) {
        const std::vector<uint8_t> png = TestPng(60, 40, kind);
        EXPECT_FALSE(QuickReadPng(png.data(), png.size(), dib)) << static_cast<int>(kind);
    }
    std::vector<uint8_t> cut = TestPng(300, 200, PngKind::rgb);
    // Half the file keeps a good header, so the refusal has to come from the missing image data.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(QuickReadPng(cut.data(), cut.size(), dib));
    std::vector<uint8_t> damaged = TestPng(300, 200, PngKind::interlaced);
    damaged[damaged.size() / 2] ^= 0x40; // the image data's checksum no longer holds
    EXPECT_FALSE(QuickReadPng(damaged.data(), damaged.size(), dib));
    std::vector<uint8_t> noEnd = TestPng(30, 20, PngKind::rgb);
    // An IEND chunk has 4 bytes of length, 4 of type, no data and 4 of checksum: 12 bytes. The
    // picture itself is still complete, yet the file must be declined.
    noEnd.resize(noEnd.size() - 12); // without its IEND chunk
    EXPECT_FALSE(QuickReadPng(noEnd.data(), noEnd.size(), dib));
    // One vector served every refused file, so none of them may have left partial output in it.
    EXPECT_TRUE(dib.empty());
}

} // namespace
