#include "app/ports/qt_clipboard.h"

#include "app/ports/qt_dib.h"
#include "base/cp1252.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

#include <cerrno>

namespace {

const QString svgMimeType = QStringLiteral("image/svg+xml");

QClipboard* SystemClipboard() {
    return qGuiApp ? QGuiApplication::clipboard() : nullptr;
}

const QMimeData* Offered() {
    QClipboard* clipboard = SystemClipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// Text up to its first 0, with the program's CR LF line ends as the platform's line feeds.
QString TextFromBytes(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        if (byte == '\0') break;
        const char32_t c = Cp1252ToUnicode(static_cast<uint8_t>(byte));
        text += QChar(static_cast<char16_t>(c));
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The program reads lines ended by CR (with an optional LF); other programs end them with LF.
std::vector<uint8_t> BytesFromText(const QString& text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(text.size()) + 1);
    char32_t previous = 0;
    for (char32_t c : text.toUcs4()) {
        if (c == '\n' && previous != '\r') bytes.push_back('\r');
        bytes.push_back(UnicodeToCp1252(c));
        previous = c;
    }
    bytes.push_back(0);
    return bytes;
}

// The image formats offered that Qt can decode, other than the vector picture, in the order
// offered.
QStringList DecodableImageFormats(const QMimeData& data) {
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    QStringList formats;
    for (const QString& format : data.formats())
        if (format.startsWith(QStringLiteral("image/")) && format != svgMimeType &&
            readable.contains(format.toLatin1()))
            formats << format;
    return formats;
}

// A picture as large as a page can use and then some; anything beyond is refused before it is
// decoded. Its sides must also survive the bitmap header's 16-bit reading.
bool SaneSize(const QSize& size) {
    return size.isValid() && size.width() <= QtClipboard::maxPictureSide &&
           size.height() <= QtClipboard::maxPictureSide &&
           qint64(size.width()) * size.height() <= QtClipboard::maxPicturePixels;
}

// A picture another program offers, decoded only once its header's size has been checked.
Error OfferedImage(const QMimeData& data, QImage& image) {
    Error error = ENODATA;
    for (const QString& format : DecodableImageFormats(data)) {
        QByteArray bytes = data.data(format);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAllocationLimit(int(QtClipboard::maxPicturePixels * 4 / (1024 * 1024)) + 1);
        if (!SaneSize(reader.size())) {
            error = reader.size().isValid() ? EFBIG : EBADMSG;
            continue;
        }
        image = reader.read();
        if (!image.isNull()) return 0;
        error = EBADMSG;
    }
    // A picture that is only there as an image object (set by this program) is decoded already.
    if (error == ENODATA && data.hasImage() && !data.hasFormat(svgMimeType)) {
        image = qvariant_cast<QImage>(data.imageData());
        if (image.isNull()) return EBADMSG;
        return SaneSize(image.size()) ? 0 : EFBIG;
    }
    return error;
}

std::vector<uint8_t> ToBytes(const QByteArray& data) {
    return std::vector<uint8_t>(data.begin(), data.end());
}

QByteArray ToByteArray(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

} // namespace

QString QtClipboard::PageMimeType() {
#ifdef Q_OS_WIN
    // Qt registers this with the system clipboard under the name after "value=".
    return QStringLiteral("application/x-qt-windows-mime;value=\"Typloom Page\"");
#else
    return QStringLiteral("application/x-typloom-page");
#endif
}

Error QtClipboard::RegisterPageFormat(const std::string&, int& format) {
    // Qt needs no registration: the MIME type names the format. The number only has to differ
    // from the standard formats'.
    format = 0xC000;
    return 0;
}

Error QtClipboard::Open() {
    if (!SystemClipboard()) return ENOTSUP;
    if (open) return EBUSY;
    open = true;
    return 0;
}

Error QtClipboard::Empty() {
    if (!open) return EBADF;
    written.clear();
    changed = true;
    return 0;
}

Error QtClipboard::Put(ClipKind kind, std::vector<uint8_t> bytes) {
    if (!open) return EBADF;
    if (kind == ClipKind::bitmap && PackedDibToImage(bytes).isNull()) return EINVAL;
    written[kind] = ToByteArray(bytes);
    changed = true;
    return 0;
}

Error QtClipboard::Fetch(ClipKind kind, std::vector<uint8_t>& bytes) {
    if (!open) return EBADF;
    const QMimeData* data = Offered();
    if (!data) return ENODATA;
    switch (kind) {
    case ClipKind::text: {
        if (!data->hasText()) return ENODATA;
        const QString text = data->text();
        if (text.size() > maxTextCharacters) return EFBIG;
        bytes = BytesFromText(text);
        return 0;
    }
    case ClipKind::bitmap: {
        QImage image;
        if (Error error = OfferedImage(*data, image)) return error;
        bytes = ImageToPackedDib(image);
        return bytes.empty() ? ENOMEM : 0;
    }
    case ClipKind::metafile:
        if (!data->hasFormat(svgMimeType)) return ENODATA;
        bytes = ToBytes(data->data(svgMimeType));
        return 0;
    case ClipKind::page:
        if (!data->hasFormat(PageMimeType())) return ENODATA;
        bytes = ToBytes(data->data(PageMimeType()));
        return 0;
    }
    return ENODATA;
}

Error QtClipboard::Close() {
    if (!open) return EBADF;
    open = false;
    if (!changed) return 0;
    changed = false;
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard) return ENOTSUP;
    auto* data = new QMimeData; // the clipboard takes ownership
    for (const auto& [kind, bytes] : written) {
        switch (kind) {
        case ClipKind::text:
            data->setText(TextFromBytes(bytes));
            break;
        case ClipKind::bitmap:
            data->setImageData(PackedDibToImage(ToBytes(bytes)));
            break;
        case ClipKind::metafile:
            data->setData(svgMimeType, bytes);
            break;
        case ClipKind::page:
            data->setData(PageMimeType(), bytes);
            break;
        }
    }
    clipboard->setMimeData(data);
    return 0;
}

bool QtClipboard::Has(ClipKind kind) const {
    const QMimeData* data = Offered();
    if (!data) return false;
    switch (kind) {
    case ClipKind::text:
        return data->hasText();
    case ClipKind::bitmap:
        // Where the vector picture is there too, an image object may only be its rendering.
        return !DecodableImageFormats(*data).isEmpty() ||
               (data->hasImage() && !data->hasFormat(svgMimeType));
    case ClipKind::metafile:
        return data->hasFormat(svgMimeType);
    case ClipKind::page:
        return data->hasFormat(PageMimeType());
    }
    return false;
}
