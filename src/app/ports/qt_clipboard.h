#pragma once

#include "ports/clipboard_port.h"

#include <QByteArray>
#include <QString>

#include <map>

// The clipboard port on QClipboard. What is put between Empty and the next Empty is collected
// and handed to the system clipboard as one QMimeData at each Close:
// - text as text/plain (Windows-1252 bytes decoded; CR LF as the platform's line feed);
// - the private page record as application/x-typloom-page;
// - the vector picture as image/svg+xml;
// - a bitmap as an image. Any image Qt can decode stands for the bitmap when reading, its
//   header's size checked before it is decoded.
class QtClipboard final : public ClipboardPort {
public:
    Error RegisterPageFormat(const std::string& name, int& format) override;
    Error Open() override;
    Error Empty() override;
    Error Put(ClipKind kind, std::vector<uint8_t> bytes) override;
    Error Fetch(ClipKind kind, std::vector<uint8_t>& bytes) override;
    Error Close() override;
    bool Has(ClipKind kind) const override;

    // The MIME type the private page record travels under.
    static QString PageMimeType();

    // Pictures with a side or a pixel count beyond these are refused (EFBIG) before they are
    // decoded; text of more characters too. One that cannot be decoded is EBADMSG.
    static constexpr int maxPictureSide = 32767;
    static constexpr qint64 maxPicturePixels = qint64(64) * 1024 * 1024;
    static constexpr qsizetype maxTextCharacters = qsizetype(16) * 1024 * 1024;

private:
    bool open = false;
    bool changed = false;
    std::map<ClipKind, QByteArray> written;
};
