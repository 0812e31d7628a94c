#pragma once

#include "base/error.h"
#include "ports/pictures_port.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// The pictures port on QtSvg: a vector picture is drawn over white into an image of the
// raster's size and each pixel stored as the darkness of its nearest gray.
class QtPictures final : public PicturesPort {
public:
    Error VectorSize(const uint8_t* data, uint32_t size, int32_t& width, int32_t& height) override;
    Error DrawVector(Offscreen& raster, const uint8_t* data, uint32_t size) override;
};

// The most pixels a picture may have to be read at all: its size is checked from its header
// before any pixel is decoded.
constexpr int64_t maxPicturePixels = int64_t{1} << 26;

// A picture in a file or in memory as the conversion takes it: SVG bytes as they are
// (`vector` true), any other picture Qt reads decoded into a packed device-independent
// bitmap. A picture whose header claims more than maxPicturePixels, or more memory than the
// reader allows, is refused before decoding (message 432); one that cannot be read gets
// message 430. Either is shown once and EINVAL or EFBIG returned.
//
// `cells`, when valid, is the most cells the picture is drawn into: a decoder that can read a
// picture at a half, a quarter or an eighth of its size (JPEG) then reads it at the smallest of
// those that still has a pixel for every cell, which is what a terminal-sized conversion of a
// photograph costs most of. The clipboard path reads pictures whole.
Error ReadPicture(const QByteArray& bytes, std::vector<uint8_t>& picture, bool& vector,
                  QSize cells = QSize());

// Whether the bytes look like SVG (possibly after an XML declaration or a comment).
bool LooksLikeSvg(const QByteArray& bytes);

// The packed bitmap of a decoded image: 32 bits a pixel, rows bottom-up, transparency laid
// over white. Empty for a null image or one too large for the header's fields.
std::vector<uint8_t> ImageToDib32(const QImage& image);
