#pragma once

#include "base/error.h"
#include "page/page.h"

#include <cstdint>

// Passed to every clipboard operation; it carries no state.
struct ClipBoard {
    uint8_t c = 0;
};

// Clipboard format numbers: the system's standard ones and the registered private one.
constexpr int cfText = 1;
constexpr int cfDib = 8;
constexpr int cfEnhMetaFile = 14;
// The private page format's number, set by InitClipFormats (0 before).
extern int pageClipFormat;

// The largest page a private record may describe. Drawing below the last row can take a page
// past the Dimensions dialog's 16000 rows, and such a page must still paste back.
constexpr int16_t clipPageMaxWidth = 500;
constexpr int16_t clipPageMaxHeight = 32767;

// Text longer than this (more than a page can hold) is refused when it is fetched.
constexpr uint32_t clipTextMaxBytes = 16u * 1024 * 1024;

// Registers the private format "Typloom Page"; start-up ends the program when this fails.
Error InitClipFormats();

void ClipInitBoard(ClipBoard& clip);
// Empties the clipboard; callers then add each format in turn with ClipAdd.
Error ClipClear(ClipBoard& clip);
// Adds `dataSize` bytes under `format`; plain text gets a terminating 0 byte. `priv` is unused.
Error ClipAdd(ClipBoard& clip, int format, const uint8_t* dataPtr, uint32_t dataSize, bool priv);
// Whether the clipboard offers `format`.
bool ClipHas(ClipBoard& clip, int format);
// Opens the clipboard and fetches `format`; the clipboard stays open until ClipDone, also when
// the fetch fails. The bytes belong to the clipboard layer until then: copy what you keep.
// `size`: for plain text the bytes before the first 0 (all of them if there is none),
// otherwise the number of bytes. Null (with `error` set, already reported) on failure: text
// past clipTextMaxBytes, and data the platform found too large (EFBIG) or undecodable
// (EBADMSG), are reported in plain words.
const uint8_t* ClipGet(Error& error, ClipBoard& clip, int format, uint32_t& size);
void ClipDone(ClipBoard& clip);

// Adds one rendering of `page` to the emptied clipboard: the private page record when
// `directPage`, else the mail text (trimmed, under the message prefix) as plain text.
Error PageAddToClip(const Page& page, ClipBoard& clip, bool directPage);

// Makes `page` from a private page record of `size` bytes. A record whose header is cut
// short, whose sizes are negative or too large, or whose cells do not fit in `size` is
// refused with a message; nothing is read past `size`.
Error PageFromClip(Page& page, const uint8_t* data, uint32_t size);
