#pragma once

// The Edit menu's clipboard commands as the document sees them: who copies, who clears, what
// can be pasted and who receives it. Each routes to the current tool or switches to the one
// the command needs.

#include "base/error.h"

struct ClipBoard;
struct Document;

// Cut, Copy and Clear apply: the Select, Text or Big Text tool is current and a page floats.
bool DocumentCanCopy(const Document& document);
// Puts the floating page (or the text tools' text) on the clipboard, which the caller emptied.
// Called only when DocumentCanCopy holds.
Error DocumentCopy(Document& document, ClipBoard& clip);
// The Select, Text and Big Text tools get the character 0: they discard the floating page
// (one undo step). Other tools: nothing.
void DocumentClear(Document& document);
// Paste applies: the clipboard offers text, a bitmap, a vector picture or the private page.
bool DocumentTrack(Document& document, ClipBoard& clip);
// Pastes in this order: text with a tab (a table, in the Select tool whatever was current);
// text into the Text or Big Text tool when one is current; a bitmap; a vector picture; the
// private page; other text into the Text tool. A clipboard that cannot be read has been
// reported and nothing is pasted.
void DocumentReceive(Document& document, ClipBoard& clip);
// Select All, from any tool: the Select tool becomes current and lifts the whole drawing.
void DocumentSelAll(Document& document);

// The menu commands built on them. Copy: a fresh clipboard record, emptied, then DocumentCopy;
// the first error stops it (already reported). Paste: a fresh record, then DocumentReceive.
Error DocumentCopyCommand(Document& document);
void DocumentPasteCommand(Document& document);
bool DocumentCanPaste(Document& document);
