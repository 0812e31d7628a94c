/*
 * Keeps fonts with their advances and glyph pixels, most recently used first, so repeated text is
 * not rendered again. For finds or makes a face and measures all its codes at once; Black renders
 * a glyph when it is first asked for. A face reference lasts until later requests push that face
 * off the end of the list.
 */
#include "app/ports/qt_glyph_cache.h"

#include "app/ports/qt_fonts.h"
#include "app/ports/qt_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

GlyphCache::Face& GlyphCache::For(const FontRequest& request) {
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->request != request) continue;
        // Splicing relinks the node without copying it, so references to the face stay valid.
        if (it != faces_.begin()) faces_.splice(faces_.begin(), faces_, it);
        return faces_.front();
    }
    if (faces_.size() >= kept) faces_.pop_back();
    Face& face = faces_.emplace_front();
    face.request = request;
    face.font = QtFonts::MakeFont(request);
    const QFontMetrics metrics(face.font);
    face.ascent = metrics.ascent();
    face.height = metrics.height();
    for (int code = 0; code < 256; ++code) {
        const QChar character = GlyphCharacter(static_cast<uint8_t>(code));
        face.advances[code] =
            metrics.horizontalAdvance(character.isNull() ? QChar(u' ') : character);
    }
    return face;
}

const std::vector<QPoint>& GlyphCache::Black(Face& face, uint8_t code) {
    std::vector<QPoint>& black = face.black[code];
    if (face.made[code]) return black;
    // Set before the blank test, so blanks too are settled once, with an empty list.
    face.made[code] = true;
    const QChar character = GlyphCharacter(code);
    if (character.isNull() || character == u' ') return black;

    // Room for whatever the glyph draws outside its cell: overhangs, accents, italic slant.
    const QFontMetrics metrics(face.font);
    const QRect bounds = metrics.boundingRect(character).adjusted(-2, -2, 2, 2);
    const QRect box = bounds.united(QRect(0, -face.ascent, face.advances[code] + 1, face.height));
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(face.font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(-box.left(), -box.top()), character);
    }
    // Turns image positions into offsets from the pen and the cell's top: with box.top() -14 and
    // ascent 12, image row 4 becomes y = 2.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(pixels[x]) < 128)
                black.push_back(QPoint(x + box.left(), y + box.top() + face.ascent));
    }
    return black;
}
