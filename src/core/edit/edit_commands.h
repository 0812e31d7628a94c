#pragma once

struct Document;

// Exchanges the current state with the one before the latest action, whole; a second call
// restores what the first undid. The dirty flag is left as it is.
void DocumentUndo(Document& document);
