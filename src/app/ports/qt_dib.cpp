/*
 * Converts between QImage and a packed bitmap held in one byte vector. On the way out the image's
 * format picks a colour table or 24-bit pixels; both ways take a zeroed buffer with its header
 * filled in and write their rows behind it, last row first. On the way in a file header is put in
 * front and Qt's BMP reader does the decoding. Header fields are stored low byte first by hand, so
 * the host's byte order does not matter.
 */
#include "app/ports/qt_dib.h"

#include <QByteArray>
#include <QPainter>

#include <cstring>

namespace {

constexpr uint32_t headerSize = 40;
constexpr uint32_t fileHeaderSize = 14;

void Put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    Put16(at, value);
    Put16(at + 2, value >> 16);
}

// The top byte is made unsigned before its shift; as an int, a value of 128 or more would run into
// the sign bit.
uint32_t Get32(const uint8_t* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes with one of padding.
uint32_t RowBytes(int width, int bitCount) {
    return (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
}

// Expects a colour that is not premultiplied. Adding 127 rounds to the nearest value: black at
// alpha 128 gives (255 * 127 + 127) / 255 = 127.
QRgb OverWhite(QRgb colour) {
    const int alpha = qAlpha(colour);
    auto mix = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha) + 127) / 255; };
    return qRgb(mix(qRed(colour)), mix(qGreen(colour)), mix(qBlue(colour)));
}

// The header's fields are 32-bit; a picture too large for them yields no bitmap.
bool FitsHeader(const QImage& image, int bitCount) {
    return uint64_t{RowBytes(image.width(), bitCount)} * static_cast<uint64_t>(image.height()) <
           0x7FFFFFFFu;
}

std::vector<uint8_t> Header(const QImage& image, int bitCount, uint32_t colours) {
    // This product is 32-bit, so FitsHeader must have passed before. The zero fill below also
    // supplies the row padding, the unused fourth byte of each table entry and the header fields
    // not set here.
    const uint32_t imageBytes = RowBytes(image.width(), bitCount) * image.height();
    std::vector<uint8_t> dib(headerSize + colours * 4 + imageBytes, 0);
    uint8_t* h = dib.data();
    Put32(h + 0, headerSize);
    Put32(h + 4, static_cast<uint32_t>(image.width()));
    Put32(h + 8, static_cast<uint32_t>(image.height())); // positive: rows bottom-up
    Put16(h + 12, 1);                                    // planes
    Put16(h + 14, static_cast<uint32_t>(bitCount));
    Put32(h + 16, 0); // uncompressed
    Put32(h + 20, imageBytes);
    Put32(h + 24, static_cast<uint32_t>(image.dotsPerMeterX()));
    Put32(h + 28, static_cast<uint32_t>(image.dotsPerMeterY()));
    Put32(h + 32, colours);
    return dib;
}

// One-bit images are turned into 8-bit ones first, so a single layout of one byte per pixel serves
// all the formats sent here.
std::vector<uint8_t> Indexed(const QImage& source) {
    const QImage image = source.format() == QImage::Format_Indexed8
                             ? source
                             : source.convertToFormat(QImage::Format_Indexed8);
    const QList<QRgb> table = image.colorTable();
    const auto colours = static_cast<uint32_t>(table.size());
    std::vector<uint8_t> dib = Header(image, 8, colours);
    uint8_t* entry = dib.data() + headerSize;
    for (QRgb colour : table) {
        const QRgb flat = OverWhite(colour);
        // Table entries are stored blue, green, red, with the fourth byte left 0.
        entry[0] = static_cast<uint8_t>(qBlue(flat));
        entry[1] = static_cast<uint8_t>(qGreen(flat));
        entry[2] = static_cast<uint8_t>(qRed(flat));
        entry += 4;
    }
    const uint32_t rowBytes = RowBytes(image.width(), 8);
    // The loop above has left entry just past the table, at the first pixel row. Image row 0 goes
    // to the last place; with 10 rows that is row 9.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(entry + rowBytes * (image.height() - 1 - y), image.constScanLine(y),
                    static_cast<size_t>(image.width()));
    return dib;
}

std::vector<uint8_t> TrueColour(const QImage& source) {
    // Drawing onto a white image blends any transparency away. The resolution is copied by hand
    // because Header reads it from this new image, not from the source.
    QImage image(source.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(source.dotsPerMeterX());
    image.setDotsPerMeterY(source.dotsPerMeterY());
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
    }
    std::vector<uint8_t> dib = Header(image, 24, 0);
    uint8_t* pixels = dib.data() + headerSize;
    const uint32_t rowBytes = RowBytes(image.width(), 24);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* out = pixels + rowBytes * (image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x, out += 3) {
            out[0] = static_cast<uint8_t>(qBlue(line[x]));
            out[1] = static_cast<uint8_t>(qGreen(line[x]));
            out[2] = static_cast<uint8_t>(qRed(line[x]));
        }
    }
    return dib;
}

} // namespace

std::vector<uint8_t> ImageToPackedDib(const QImage& image) {
    // Checked at 24 bits for every format; 8-bit rows are shorter, so they fit as well.
    if (image.isNull() || !FitsHeader(image, 24)) return {};
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return Indexed(image);
    default:
        return TrueColour(image);
    }
}

// The caller's bytes may be anything, so the sizes are checked before they are used: the first
// test covers every header field read here, up to byte 35.
QImage PackedDibToImage(const std::vector<uint8_t>& dib) {
    if (dib.size() < headerSize) return {};
    const uint32_t size = Get32(dib.data());
    if (size < headerSize || size > dib.size()) return {};
    const uint32_t bitCount = dib[14] | dib[15] << 8;
    uint32_t colours = Get32(dib.data() + 32);
    // A count of 0 means a full table at the low depths: 8 bits give 256 colours, 4 bits give 16.
    if (colours == 0 && bitCount < 16) colours = 1u << bitCount;
    // Where the pixels start in the file, summed in 64 bits so that a huge count cannot wrap. A
    // 40-byte header with 256 colours gives 14 + 40 + 1024 = 1078.
    const uint64_t offset = uint64_t{fileHeaderSize} + size + uint64_t{colours} * 4;
    if (offset > 0xFFFFFFFFu || colours > 256) return {};

    // A BMP file is the packed bitmap behind a 14-byte file header.
    QByteArray file(static_cast<qsizetype>(fileHeaderSize), '\0');
    auto* h = reinterpret_cast<uint8_t*>(file.data());
    h[0] = 'B';
    h[1] = 'M';
    Put32(h + 2, static_cast<uint32_t>(fileHeaderSize + dib.size()));
    Put32(h + 10, static_cast<uint32_t>(offset));
    file.append(reinterpret_cast<const char*>(dib.data()), static_cast<qsizetype>(dib.size()));
    return QImage::fromData(file, "BMP");
}
