#pragma once

struct Document;

// Exchanges the current state with the one before the latest action, whole; a second call
// restores what the first undid. The dirty flag is left as it is.
void DocumentUndo(Document& document);

// The history beside Undo: Step Back shows the state before the latest change still in the
// history, again and again; Step Forward walks forward again. A step is a change like any other:
// Undo afterwards returns to where the user was, and the document is marked changed.
bool DocumentCanStepBack(const Document& document);
bool DocumentCanStepForward(const Document& document);
void DocumentStepBack(Document& document);
void DocumentStepForward(Document& document);
