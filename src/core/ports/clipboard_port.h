#pragma once

#include "base/error.h"

#include <cstdint>
#include <string>
#include <vector>

// The four kinds of data the program exchanges through the clipboard, as bytes:
// - text: Windows-1252 bytes (what the program writes ends with a 0 byte);
// - bitmap: a packed device-independent bitmap (40-byte header, colour table, pixel rows
//   bottom-up), whatever picture format the platform holds;
// - metafile: a vector picture as SVG bytes;
// - page: the private page record (16-bit width, 16-bit height, the cells).
enum class ClipKind : uint8_t { text, bitmap, metafile, page };

// The clipboard port. The system clipboard is shared with other programs, so it is held only
// from Open to Close. Failures are returned as error numbers and not shown: the clipboard
// layer (exchange/clip.h) reports them.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // Makes the private page format known under `name`; `format` receives its number.
    virtual Error RegisterPageFormat(const std::string& name, int& format) = 0;
    // Takes the clipboard for one exchange (fails while another program holds it).
    virtual Error Open() = 0;
    // The following three only between Open and Close.
    virtual Error Empty() = 0;
    // Adds one kind beside those already there.
    virtual Error Put(ClipKind kind, std::vector<uint8_t> bytes) = 0;
    virtual Error Fetch(ClipKind kind, std::vector<uint8_t>& bytes) = 0;
    // Gives the clipboard back; what was put becomes visible to other programs.
    virtual Error Close() = 0;
    // Whether the clipboard offers `kind`; needs no opening.
    virtual bool Has(ClipKind kind) const = 0;
};

// The port in use, null until the application installs its Qt implementation at start or a
// test a double. With none the clipboard layer has no clipboard: every exchange fails and
// nothing is offered.
ClipboardPort* Clipboard();
void SetClipboardPort(ClipboardPort* port);
