/*
 * Moves pages and text between the program and the system clipboard through whatever ClipboardPort
 * is installed. Clearing and adding each open and close the clipboard within one call. Reading is
 * split: ClipGet opens it and keeps the bytes in a shared buffer, and ClipDone closes it and frees
 * them, so the two must be paired. Page records need the format id that InitClipFormats obtains
 * first.
 */
#include "exchange/clip.h"

#include "base/messages.h"
#include "convert/text.h"
#include "ports/clipboard_port.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

// Stays 0 until InitClipFormats succeeds; KindOf matches no page format while it is 0.
int pageClipFormat = 0;

namespace {
// Without a clipboard port there is no clipboard: every exchange fails and nothing is offered.
class NoClipboard final : public ClipboardPort {
public:
    Error RegisterPageFormat(const std::string&, int& format) override {
        format = 0;
        return ENOTSUP;
    }
    Error Open() override { return ENOTSUP; }
    Error Empty() override { return ENOTSUP; }
    Error Put(ClipKind, std::vector<uint8_t>) override { return ENOTSUP; }
    Error Fetch(ClipKind, std::vector<uint8_t>&) override { return ENOTSUP; }
    Error Close() override { return 0; }
    bool Has(ClipKind) const override { return false; }
};

// Asks for the port on each call, so callers never handle a null one.
ClipboardPort& Board() {
    static NoClipboard none;
    ClipboardPort* port = Clipboard();
    return port ? *port : none;
}

// The bytes of the latest ClipGet, kept until ClipDone like the system's clipboard handle.
std::vector<uint8_t> fetched;
// Set only by a successful open and dropped before closing, so ClipDone does not close a clipboard
// that was never opened or is already closed.
bool clipOpen = false;

bool KindOf(int format, ClipKind& kind) {
    if (format == cfText) {
        kind = ClipKind::text;
    } else if (format == cfDib) {
        kind = ClipKind::bitmap;
    } else if (format == cfEnhMetaFile) {
        // The zero test matters: before registration pageClipFormat is 0 too, and format 0 would
        // otherwise pass as a page.
        kind = ClipKind::metafile;
    } else if (format != 0 && format == pageClipFormat) {
        kind = ClipKind::page;
    } else {
        return false;
    }
    return true;
}

Error OpenClipboard() {
    Error error = Board().Open();
    if (error) return ReportError(error);
    clipOpen = true;
    return 0;
}

// Closes the clipboard; a failure is reported and returned.
Error CloseClipboard() {
    clipOpen = false;
    Error error = Board().Close();
    return error ? ReportError(error) : 0;
}

// What the clipboard offered and could not be had: the program's own words where the data
// itself is at fault, the system's text otherwise.
Error ReportFetchError(ClipKind kind, Error error) {
    const bool picture = kind == ClipKind::bitmap || kind == ClipKind::metafile;
    if (error == EFBIG) {
        ShowAlert(AlertIcon::error, picture ? "The picture on the clipboard is too large to paste."
                                            : "The text on the clipboard is too large to paste.");
        return error;
    }
    if (error == EBADMSG && picture) {
        ShowAlert(AlertIcon::error, "The picture on the clipboard cannot be read.");
        return error;
    }
    return ReportError(error);
}

const char damagedPageRecord[] = "The drawing on the clipboard is damaged and cannot be pasted.";

} // namespace

Error InitClipFormats() {
    int format = 0;
    Error error = Board().RegisterPageFormat("Typloom Page", format);
    // An id of 0 means no format here, so a registration that yields it counts as failed.
    if (!error && format == 0) error = ENOTSUP;
    if (error) return ReportError(error);
    pageClipFormat = format;
    return 0;
}

void ClipInitBoard(ClipBoard&) {}

Error ClipClear(ClipBoard&) {
    Error error = OpenClipboard();
    if (error) return error;
    Error emptied = Board().Empty();
    if (emptied) ReportError(emptied);
    Error closed = CloseClipboard();
    // An empty that failed must not be hidden by a close that worked.
    return emptied ? emptied : closed;
}

// Leaves what is already on the clipboard to ClipClear. Once open, it closes on every path, and an
// earlier error wins over one from closing.
Error ClipAdd(ClipBoard&, int format, const uint8_t* dataPtr, uint32_t dataSize, bool) {
    ClipKind kind;
    if (!KindOf(format, kind)) return ReportError(EINVAL);
    Error error = OpenClipboard();
    if (error) return error;

    std::vector<uint8_t> block;
    try {
        // Text gains a terminating zero: 3 bytes of text become a block of 4. Reserving the extra
        // byte first spares push_back a reallocation.
        block.reserve(static_cast<size_t>(dataSize) + (kind == ClipKind::text ? 1 : 0));
        if (dataSize) block.assign(dataPtr, dataPtr + dataSize);
        if (kind == ClipKind::text) block.push_back(0);
    } catch (const std::bad_alloc&) {
        error = ReportError(ENOMEM);
    } catch (const std::length_error&) {
        error = ReportError(ENOMEM);
    }
    if (!error) {
        error = Board().Put(kind, std::move(block));
        if (error) ReportError(error);
    }
    Error closed = CloseClipboard();
    return error ? error : closed;
}

bool ClipHas(ClipBoard&, int format) {
    ClipKind kind;
    return KindOf(format, kind) && Board().Has(kind);
}

// The returned pointer lasts until the next ClipGet or ClipDone. A failed fetch returns null with
// the clipboard still open, so ClipDone is due then as well.
const uint8_t* ClipGet(Error& error, ClipBoard&, int format, uint32_t& size) {
    size = 0;
    fetched.clear();
    ClipKind kind;
    if (!KindOf(format, kind)) {
        error = ReportError(EINVAL);
        return nullptr;
    }
    error = OpenClipboard();
    if (error) return nullptr;
    error = Board().Fetch(kind, fetched);
    if (!error && fetched.size() > UINT32_MAX) error = EFBIG;
    // The limit is on the bytes fetched, before the text is cut at its first zero.
    if (!error && kind == ClipKind::text && fetched.size() > clipTextMaxBytes) error = EFBIG;
    if (error) {
        ReportFetchError(kind, error);
        fetched.clear();
        return nullptr;
    }
    size = static_cast<uint32_t>(fetched.size());
    if (kind == ClipKind::text) {
        // Text ends at the first zero, or at the end of the block if it has none: "ab", 0, "c"
        // gives size 2.
        auto end = std::find(fetched.begin(), fetched.end(), uint8_t{0});
        size = static_cast<uint32_t>(end - fetched.begin());
    }
    // Empty data is a success, so it gets a non-null pointer with size 0; null is kept for errors.
    static const uint8_t nothing = 0;
    return fetched.empty() ? &nothing : fetched.data();
}

void ClipDone(ClipBoard&) {
    fetched.clear();
    fetched.shrink_to_fit();
    if (clipOpen) CloseClipboard();
}

// Converts before the clipboard is opened, so a failed conversion leaves it untouched.
Error PageAddToClip(const Page& page, ClipBoard& clip, bool directPage) {
    std::vector<uint8_t> text;
    uint32_t dataSize = 0;
    Error error = directPage ? PageToClip(text, dataSize, page)
                             : PageToText(text, dataSize, page, false, MessagePrefix());
    if (error) return error;
    return ClipAdd(clip, directPage ? pageClipFormat : cfText, text.data(), dataSize, directPage);
}

// Reads a four-byte header, width then height, low byte first, followed by the cells row after
// row. Bytes 80, 0, 25, 0 mean 80 by 25, so at least 2004 bytes are needed; surplus ones are
// ignored.
Error PageFromClip(Page& page, const uint8_t* data, uint32_t size) {
    auto refuse = [] {
        ShowAlert(AlertIcon::error, damagedPageRecord);
        return Error{EINVAL};
    };
    if (!data || size < 4) return refuse();
    // The cast makes values from 0x8000 up negative, which the range check below refuses.
    const auto width = static_cast<int16_t>(data[0] | data[1] << 8);
    const auto height = static_cast<int16_t>(data[2] | data[3] << 8);
    if (width < 0 || height < 0 || width > clipPageMaxWidth || height > clipPageMaxHeight)
        return refuse();
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Subtracting cannot wrap, since sizes below 4 were refused above.
    if (size - 4 < cells) return refuse();
    Page made;
    Error error = PageNew(made, width, height);
    if (error) return error;
    if (cells) std::memcpy(made.Cells(), data + 4, cells);
    // Replaced only once the new page is complete, so a failure leaves the caller's page as it
    // was.
    page = std::move(made);
    return 0;
}
