/*
 * Sorts picture bytes into SVG, kept as they are, and everything else, decoded by Qt and packed as
 * a bitmap; it also measures SVG bytes and draws them into a raster. ReadPicture asks LooksLikeSvg
 * first and sends a decoded image through ImageToDib32. VectorSize and DrawVector parse the bytes
 * afresh at each call and share no state. They report failure by their return value alone, while
 * ReadPicture also shows a message.
 */
#include "app/ports/qt_pictures.h"

#include "base/messages.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cerrno>
#include <cstring>

namespace {

constexpr int unreadablePicture = 430;
constexpr int tooLargePicture = 432;
// Enough for the largest picture allowed, decoded at 32 bits a pixel.
constexpr int readerAllocationMegabytes = static_cast<int>((maxPicturePixels * 4) >> 20);

// Wraps the bytes without copying them, so `data` must outlive the result.
QByteArray Bytes(const uint8_t* data, uint32_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                   static_cast<qsizetype>(size));
}

// Stores the low byte first whatever the machine's own order: 0x12345678 becomes 78 56 34 12.
void Put32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

Error Refuse(int message, Error error) {
    ShowString(message);
    return error;
}

} // namespace

// `width` and `height` are written only on success.
Error QtPictures::VectorSize(const uint8_t* data, uint32_t size, int32_t& width, int32_t& height) {
    if (!data || size == 0) return EINVAL;
    QSvgRenderer renderer(Bytes(data, size));
    if (!renderer.isValid()) return EINVAL;
    const QSize natural = renderer.defaultSize();
    if (natural.width() <= 0 || natural.height() <= 0) return EINVAL;
    width = natural.width();
    height = natural.height();
    return 0;
}

// A raster without area is a success with nothing drawn. The raster is written only after the
// whole picture is drawn, so an error leaves it untouched.
Error QtPictures::DrawVector(Offscreen& raster, const uint8_t* data, uint32_t size) {
    if (!data || size == 0 || raster.depth != 8) return EINVAL;
    if (raster.width <= 0 || raster.height <= 0) return 0;
    QSvgRenderer renderer(Bytes(data, size));
    if (!renderer.isValid()) return EINVAL;
    QImage image(raster.width, raster.height, QImage::Format_RGB32);
    if (image.isNull()) return ENOMEM;
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        // The picture is stretched to fill the raster; its own proportions are not kept.
        renderer.render(&painter, QRectF(0, 0, raster.width, raster.height));
    }
    for (int y = 0; y < raster.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* out = OffscreenRow(raster, y);
        for (int x = 0; x < raster.width; ++x)
            out[x] = NearestGrayDarkness(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return 0;
}

bool LooksLikeSvg(const QByteArray& bytes) {
    // Only the first 4096 bytes count: when no element starts within them the answer is false.
    // `mid` past the end gives a shorter array, so the comparisons need no bounds checks.
    const QByteArray head = bytes.left(4096);
    qsizetype at = 0;
    // Past white space, an XML declaration, comments and a doctype to the first element.
    while (at < head.size()) {
        const char c = head[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else if (head.mid(at, 3) == "\xEF\xBB\xBF") {
            at += 3;
        } else if (head.mid(at, 2) == "<?" || head.mid(at, 2) == "<!") {
            const qsizetype end = head.indexOf('>', at);
            if (end < 0) return false;
            at = end + 1;
        } else {
            return head.mid(at, 4) == "<svg" || head.mid(at, 8).endsWith(":svg");
        }
    }
    return false;
}

std::vector<uint8_t> ImageToDib32(const QImage& source) {
    if (source.isNull()) return {};
    // Counted in 64 bits, since 30000 by 30000 pixels take 3,600,000,000 bytes, more than an int
    // holds. Four bytes a pixel also keep each row on a four-byte boundary, so rows need no
    // padding.
    const int64_t rowBytes = int64_t{source.width()} * 4;
    const int64_t pixelBytes = rowBytes * source.height();
    if (40 + pixelBytes > 0x7FFFFFFF) return {};
    QImage image = source.format() == QImage::Format_RGB32
                       ? source
                       : QImage(source.size(), QImage::Format_RGB32);
    if (image.isNull()) return {};
    if (source.format() != QImage::Format_RGB32) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
    }
    // Zero-filled, so the header fields not set below stay 0, among them the compression, where 0
    // means plain pixels.
    std::vector<uint8_t> dib(static_cast<size_t>(40 + pixelBytes), 0);
    uint8_t* h = dib.data();
    Put32(h, 40);
    Put32(h + 4, static_cast<uint32_t>(image.width()));
    Put32(h + 8, static_cast<uint32_t>(image.height()));
    h[12] = 1;  // planes
    h[14] = 32; // bits a pixel, blue, green, red and an unused byte
    Put32(h + 20, static_cast<uint32_t>(pixelBytes));
    // A positive height in the header means bottom row first: of three rows, row 0 goes to 40 + 2
    // * rowBytes and row 2 to 40.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(h + 40 + rowBytes * (image.height() - 1 - y), image.constScanLine(y),
                    static_cast<size_t>(rowBytes));
    return dib;
}

Error ReadPicture(const QByteArray& bytes, std::vector<uint8_t>& picture, bool& vector,
                  QSize cells) {
    vector = false;
    // Asked before QImageReader gets the bytes, so that a picture recognised as SVG stays a vector
    // one. The renderer here only checks that it parses.
    if (LooksLikeSvg(bytes)) {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) return Refuse(unreadablePicture, EINVAL);
        picture.assign(bytes.begin(), bytes.end());
        vector = true;
        return 0;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // 1 << 26 pixels at four bytes each make 256 megabytes.
    reader.setAllocationLimit(readerAllocationMegabytes);
    if (!reader.canRead()) return Refuse(unreadablePicture, EINVAL);
    // Checked from the header, before a pixel is decoded.
    const QSize size = reader.size();
    if (size.isValid() && int64_t{size.width()} * size.height() > maxPicturePixels)
        return Refuse(tooLargePicture, EFBIG);
    // JPEG alone reduces while decoding (by its transform); other readers would scale the
    // whole picture afterwards, blending pixels, so they read it whole.
    if (size.isValid() && cells.isValid() && reader.format() == "jpeg" &&
        reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // Tries an eighth, a quarter, then a half, rounding up. For 4000 by 3000 pixels and 600 by
        // 400 cells, an eighth is 500 wide, too few; a quarter, 1000 by 750, is taken.
        int divisor = 8;
        while (divisor > 1 && ((size.width() + divisor - 1) / divisor < cells.width() ||
                               (size.height() + divisor - 1) / divisor < cells.height()))
            divisor /= 2;
        // Exactly the decoder's own reduced size, so nothing is scaled after it.
        if (divisor > 1)
            reader.setScaledSize(QSize((size.width() + divisor - 1) / divisor,
                                       (size.height() + divisor - 1) / divisor));
    }
    QImage image = reader.read();
    if (image.isNull()) return Refuse(unreadablePicture, EINVAL);
    // Checked again on the decoded image, since a reader may not know the size beforehand.
    if (int64_t{image.width()} * image.height() > maxPicturePixels)
        return Refuse(tooLargePicture, EFBIG);
    picture = ImageToDib32(image);
    // The pixel limit keeps the bitmap well under ImageToDib32's own limit, so an empty result
    // here means its converted image could not be allocated.
    if (picture.empty()) return Refuse(tooLargePicture, EFBIG);
    return 0;
}
