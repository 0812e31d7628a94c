/*
 * Puts text, private records and pictures through the program's clipboard calls and compares them
 * with what the system clipboard holds. In one direction ClipAdd fills the clipboard and Qt reads
 * it back; in the other Qt offers data and ClipGet converts it into the program's own formats.
 * ClipHas asks about a format without fetching it, and a fetch with ClipGet is closed by ClipDone.
 * Pictures cross as packed bitmaps, whose bytes are checked offset by offset. The fixture installs
 * the port for each test and expects no message left over at the end.
 */
#include "app/ports/qt_clipboard.h"
#include "app/ports/qt_dib.h"
#include "exchange/clip.h"
#include "recording_messages.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Reads four bytes as a little-endian number, so 28 00 00 00 in hex gives 40. The casts to uint8_t
// come first because a signed char of 0xFF would spread its sign over the higher bits, and the top
// byte is made unsigned before its shift so that it cannot run into the sign bit of an int. There
// is no bounds check: callers test the size first.
uint32_t Get32(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

class QtClipboardTest : public ::testing::Test {
protected:
    // Writes a text and reads it back, since a platform may offer a clipboard object that stores
    // nothing. A skip here leaves out the test body, but TearDown still runs.
    void SetUp() override {
        QClipboard* system = QGuiApplication::clipboard();
        if (!system) GTEST_SKIP() << "no clipboard on this platform";
        system->setText(QStringLiteral("probe"));
        if (system->text() != QStringLiteral("probe"))
            GTEST_SKIP() << "the platform clipboard keeps nothing";
        SetClipboardPort(&port);
        ASSERT_EQ(InitClipFormats(), 0u);
    }
    // The port is a member of the fixture, so the global pointer to it has to go before the
    // fixture is destroyed.
    void TearDown() override {
        SetClipboardPort(nullptr);
        EXPECT_TRUE(messages.shown.empty());
    }

    // The size is passed on its own, so zero bytes inside the data survive. A failed ASSERT leaves
    // only this helper, and the calling test carries on.
    void Add(int format, const std::string& bytes) {
        ASSERT_EQ(ClipAdd(clip, format, reinterpret_cast<const uint8_t*>(bytes.data()),
                          static_cast<uint32_t>(bytes.size()), false),
                  0u);
    }

    // The error starts at 1, so the check passes only if ClipGet itself sets it to 0. The bytes
    // are copied out before ClipDone ends the fetch, and a null result becomes an empty string.
    std::string Get(int format) {
        Error error = 1;
        uint32_t size = 0;
        const uint8_t* data = ClipGet(error, clip, format, size);
        std::string bytes = data ? std::string(data, data + size) : "";
        ClipDone(clip);
        EXPECT_EQ(error, 0u);
        return bytes;
    }

    // The clipboard takes ownership of the data, which is why the tests never delete what they
    // allocate.
    static void Offer(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }

    RecordingMessages messages;
    QtClipboard port;
    ClipBoard clip;
};

TEST_F(QtClipboardTest, TextRoundTripsThroughWindows1252) {
    ASSERT_EQ(ClipClear(clip), 0u);
    // In Windows-1252, E9 is the accented e and 80 the euro sign. The CR LF is a bare LF while on
    // the system clipboard and becomes CR LF again on the way back.
    Add(cfText, "caf\xE9 \x80\r\nx");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("café €\nx"));
    EXPECT_TRUE(ClipHas(clip, cfText));
    EXPECT_FALSE(ClipHas(clip, pageClipFormat));
    EXPECT_EQ(Get(cfText), "caf\xE9 \x80\r\nx");
}

TEST_F(QtClipboardTest, TextFromOtherProgramsGetsCrLfAndReplacements) {
    // Mixes a bare LF with a CR LF: both must come out as one CR LF, without a doubled CR. The
    // Chinese character has no place in Windows-1252 and turns into a question mark, while the
    // curly quote has one, at 93.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb\r\nc\u4E2D\u201C"));
    EXPECT_EQ(Get(cfText), "a\r\nb\r\nc?\x93");
}

TEST_F(QtClipboardTest, PrivateRecordTravelsBesideTheText) {
    // The s suffix keeps the zero bytes and so the full seven; a plain literal would end after the
    // first byte.
    const std::string record = "\3\0\1\0x\0y"s;
    ASSERT_EQ(ClipClear(clip), 0u);
    Add(cfText, "x y\r\n");
    Add(pageClipFormat, record);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->hasFormat(QStringLiteral("application/x-typloom-page")));
    EXPECT_TRUE(offered->hasText());
    EXPECT_TRUE(ClipHas(clip, pageClipFormat));
    EXPECT_EQ(Get(pageClipFormat), record);
    EXPECT_EQ(Get(cfText), "x y\r\n");

    // Emptying takes both away.
    ASSERT_EQ(ClipClear(clip), 0u);
    EXPECT_FALSE(ClipHas(clip, pageClipFormat));
    EXPECT_FALSE(ClipHas(clip, cfText));
}

TEST_F(QtClipboardTest, ImagesArriveAsPackedBitmapsBottomUp) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(10, 20, 30));   // top left
    image.setPixel(2, 1, qRgb(200, 100, 50)); // bottom right
    // Its colour is black with zero alpha, so copying the colour alone would store 00 00 00 where
    // the bottom row below expects FF FF FF.
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));  // see-through: white paper
    QGuiApplication::clipboard()->setImage(image);
    EXPECT_TRUE(ClipHas(clip, cfDib));
    const std::string dib = Get(cfDib);
    const uint32_t rowBytes = 12; // 3 pixels x 3 bytes, padded to 4
    ASSERT_EQ(dib.size(), 40u + 2 * rowBytes);
    // Header fields by offset: 0 header size, 4 width, 8 height, 14 bits per pixel, 16
    // compression, 32 colours used. A positive height is what marks the rows as running bottom up.
    EXPECT_EQ(Get32(dib, 0), 40u);
    EXPECT_EQ(Get32(dib, 4), 3u);
    EXPECT_EQ(Get32(dib, 8), 2u);
    EXPECT_EQ(static_cast<uint8_t>(dib[14]), 24);
    EXPECT_EQ(Get32(dib, 16), 0u);
    EXPECT_EQ(Get32(dib, 32), 0u);
    // First stored row is the bottom one; pixels blue, green, red.
    const std::string bottom = dib.substr(40, 9), top = dib.substr(40 + rowBytes, 9);
    // Two white pixels, then 200, 100, 50 stored backwards as 32 64 C8. Likewise 10, 20, 30 in the
    // top row becomes 1E 14 0A.
    EXPECT_EQ(bottom, "\xFF\xFF\xFF\xFF\xFF\xFF\x32\x64\xC8"s);
    EXPECT_EQ(top.substr(0, 3), "\x1E\x14\x0A"s);
}

TEST_F(QtClipboardTest, IndexedImagesKeepTheirColourTable) {
    QImage image(5, 1, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 255, 255)});
    for (int x = 0; x < 5; ++x) image.setPixel(x, 0, static_cast<uint>(x % 3));
    const std::vector<uint8_t> packed = ImageToPackedDib(image);
    const std::string dib(packed.begin(), packed.end());
    // Three colours of four bytes make 12, and the row of five one-byte pixels is padded to 8,
    // giving 60 bytes with the header. The pixels therefore start at 40 + 12 = 52.
    ASSERT_EQ(dib.size(), 40u + 3 * 4 + 8);
    EXPECT_EQ(static_cast<uint8_t>(dib[14]), 8);
    EXPECT_EQ(Get32(dib, 32), 3u);
    EXPECT_EQ(dib.substr(40, 12), "\0\0\0\0\0\0\xFF\0\xFF\xFF\xFF\0"s);
    EXPECT_EQ(dib.substr(52, 5), "\0\1\2\0\1"s);
    // Qt's own reader agrees with the layout.
    EXPECT_EQ(PackedDibToImage(packed).convertToFormat(QImage::Format_RGB32),
              image.convertToFormat(QImage::Format_RGB32));
}

TEST_F(QtClipboardTest, BitmapPutReadsBackAsTheSamePicture) {
    QImage image(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, qRgb(x * 60, y * 100, 7));
    const std::vector<uint8_t> packed = ImageToPackedDib(image);
    ASSERT_EQ(ClipClear(clip), 0u);
    Add(cfDib, std::string(packed.begin(), packed.end()));
    // Images in different formats compare as unequal, so the picture is converted before the
    // comparison.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), image);
    EXPECT_EQ(Get(cfDib), std::string(packed.begin(), packed.end()));
}

TEST_F(QtClipboardTest, SvgStandsForTheVectorPicture) {
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'/>";
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svg);
    Offer(data);
    EXPECT_TRUE(ClipHas(clip, cfEnhMetaFile));
    EXPECT_FALSE(ClipHas(clip, cfDib));
    EXPECT_FALSE(ClipHas(clip, cfText));
    EXPECT_EQ(Get(cfEnhMetaFile), svg.toStdString());
}

TEST_F(QtClipboardTest, MissingFormatIsReported) {
    Offer(new QMimeData);
    // Starts at 0, the opposite of Get, because here ClipGet has to set an error.
    Error error = 0;
    uint32_t size = 0;
    EXPECT_EQ(ClipGet(error, clip, pageClipFormat, size), nullptr);
    EXPECT_NE(error, 0u);
    ClipDone(clip);
    EXPECT_EQ(messages.shown.size(), 1u);
    // The message was expected; left in place it would fail the check in TearDown.
    messages.shown.clear();
}

// A PNG whose header claims `width` x `height`, with its checksums right.
QByteArray PngClaiming(quint32 width, quint32 height) {
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // The header chunk's data starts at byte 16: width, then height, big-endian.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and data, bytes 12 to 28, and is stored big-endian at
    // 29. It is worked out again because the size has changed, and a reader that checks it would
    // otherwise reject the header before looking at the size. In the inner step, 0 - (crc & 1) is
    // all ones or zero, so the polynomial is applied only when the low bit is set.
    quint32 crc = 0xFFFFFFFF;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}

TEST_F(QtClipboardTest, PngFromAnotherProgramArrivesAsABitmapOfItsSize) {
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("text/html"), "<img>");
    Offer(data);
    ASSERT_TRUE(ClipHas(clip, cfDib));
    const std::string dib = Get(cfDib);
    ASSERT_GE(dib.size(), 40u);
    EXPECT_EQ(Get32(dib, 4), 5u);
    EXPECT_EQ(Get32(dib, 8), 3u);
}

TEST_F(QtClipboardTest, PicturesThatCannotBeHadAreRefusedInPlainWords) {
    struct Case {
        QByteArray bytes;
        const char* message;
    };
    // At three bytes a pixel, 40000 x 40000 needs 4.8 billion bytes, more than 32 bits can count,
    // while 30000 x 30000 needs 2.7 billion, which fits an unsigned 32-bit size but not a signed
    // one. The last case has a PNG signature with no chunks behind it.
    const Case cases[] = {
        {PngClaiming(40000, 40000), "The picture on the clipboard is too large to paste."},
        {PngClaiming(30000, 30000), "The picture on the clipboard is too large to paste."},
        {QByteArray("\x89PNG\r\n\x1a\n not really"),
         "The picture on the clipboard cannot be read."},
    };
    for (const Case& c : cases) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/png"), c.bytes);
        Offer(data);
        Error error = 0;
        uint32_t size = 0;
        EXPECT_EQ(ClipGet(error, clip, cfDib, size), nullptr);
        ClipDone(clip);
        EXPECT_NE(error, 0u);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        messages.shown.clear();
    }
}

// Needs no clipboard, so it runs even where the fixture skips. The blocks are empty, one byte
// short of a 40-byte header, and a full header claiming 200 bytes.
TEST(PackedDib, DamagedHeadersGiveNoPicture) {
    EXPECT_TRUE(PackedDibToImage({}).isNull());
    EXPECT_TRUE(PackedDibToImage(std::vector<uint8_t>(39, 0)).isNull());
    std::vector<uint8_t> claimsMore(40, 0);
    claimsMore[0] = 200; // header size past the block
    EXPECT_TRUE(PackedDibToImage(claimsMore).isNull());
    EXPECT_TRUE(ImageToPackedDib(QImage()).empty());
}

} // namespace
