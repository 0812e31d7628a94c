#pragma once

#include "base/error.h"

#include <string>

struct Document;
struct Page;

// Reading a text file into a page and writing a document to its file. Failures are reported
// where they happen; the value 1 (userCancelled) means the user cancelled and nothing was shown.

// Reads `file` and wraps it into `page`: ".TLM" files at 500 columns, others at the preferred
// width, at least one cell. `lineFeedFile` tells whether its lines end in lone line feeds (and
// it holds no carriage return); those are read as line ends. A file that would wrap to more
// than maxFileRows rows is refused whole: no text is ever cut. One holding more bytes other
// than spaces than those rows have room for is refused as soon as that many are read.
Error DocumentRead(const std::string& file, Page& page, bool& lineFeedFile);
// The document now belongs to `file`, read with `lineFeedFile` line ends; the window repaints.
void DocumentFiled(Document& document, const std::string& file, bool lineFeedFile);

// Writes the document to its file (a floating page is stamped into the drawing first), or
// runs the Save As dialog when it has none. Clears windowDirty on success.
Error DocumentSave(Document& document);
// The Save As dialog (default extension "TXT"), then writes the document to the chosen file; 1
// when cancelled. Only a successful write gives the document that name and its title; after a
// failure it keeps its old name, title and unsaved changes.
Error DocumentSaveAsDialog(Document& document);
