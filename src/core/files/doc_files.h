#pragma once

#include "base/error.h"

#include <cstdint>
#include <string>

struct Document;

// Making, opening, saving and closing the one document (theDocument, document/document.h).
// Failures are reported where they happen; the value 1 (userCancelled) means the user
// cancelled and nothing was shown.

// The title of a document's window: "Untitled - Typloom" for no file, else the file's name
// without its folder followed by " - Typloom".
std::string DocumentWindowTitle(const std::string& file);
// The file's name as shown in a title: the path without its folder.
std::string FileTitle(const std::string& file);
// A path ending in ".TLM", in any case: the program's own file type, wrapped at 500 columns.
bool IsOwnFile(const std::string& file);

// The wrap width of the program's own files, the widest page.
constexpr int16_t ownFileWidth = 500;
// The most rows a file can fill; a file that wraps to more is refused.
constexpr int16_t maxFileRows = INT16_MAX - 1;
// The largest file read at all. Runs of spaces fold into a row's end, so no size follows from
// the rows; this only keeps an absurd file from taking the memory it would need.
constexpr uint64_t maxFileBytes = uint64_t{256} << 20;

// Closes the current document (asking to save), then makes a document of width x height
// empty cells in the main window titled `windowName`, and tells tool 0 it is active. `error`
// gets 0, the failure, or 1 when the user kept the old document (nothing changed then).
// Returns theDocument, or null.
Document* DocumentCreate(Error& error, const std::string& windowName, int16_t width,
                         int16_t height);
// An untitled document of the preferred size (each side at least 1), not filed.
Document* DocumentNew(Error& error);
// Frees the document's states and option buttons and the record itself; with `alsoQuit`
// ends the program.
void DocumentKill(Document& document, bool alsoQuit);

// Reads `file` into a new document: ".TLM" files wrapped at 500 columns, others at the
// preferred width. Every cell holds a character or a space. A file whose lines end in lone line
// feeds (and that holds no carriage return) is read line by line and saved that way again. A
// file that would wrap to more than maxFileRows rows is refused whole, before the old document
// is closed: no text is ever cut. Returns 0, the reported failure, or 1 when the user kept the
// old document.
Error DocumentOpen(const std::string& file);
// The Open dialog, then DocumentOpen; 1 when cancelled.
Error DocumentOpenDialog();

// Asks "Save Changes to Document?" if there are unsaved changes, then closes. True when the
// document was closed (it is then gone), false when the user kept it.
bool DocumentClose(Document& document, bool alsoQuit);

// Writes the document to its file (a floating page is stamped into the drawing first), or
// runs the Save As dialog when it has none. Clears windowDirty on success.
Error DocumentSave(Document& document);
// The Save As dialog (default extension "TXT"), then DocumentSave; 1 when cancelled.
Error DocumentSaveAsDialog(Document& document);
