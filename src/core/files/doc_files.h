#pragma once

#include "base/error.h"
#include "files/doc_filing.h"
#include "files/file_names.h"

#include <cstdint>
#include <string>

struct Document;

// Making, opening and closing the one document (theDocument, document/document.h); saving it
// (files/doc_filing.h) and the names of its file (files/file_names.h) come with this header.
// Failures are reported where they happen; the value 1 (userCancelled) means the user
// cancelled and nothing was shown.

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
