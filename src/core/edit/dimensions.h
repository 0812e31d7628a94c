#pragma once

#include <cstdint>
#include <string>

struct Document;

// The "Document Dimensions" dialog's logic; the application builds the dialog around it.

constexpr int32_t minDocColumns = 1;
constexpr int32_t maxDocColumns = 500;
constexpr int32_t minDocRows = 1;
constexpr int32_t maxDocRows = 16000;

// Reads a field's `text` as a signed decimal number (spaces around it allowed) into
// `theNumber`. Text that is not a number, or a value below `minimum`, gives `minimum`; a value
// above `maximum` (however many digits) gives `maximum`; either way `text` is rewritten to
// show the clamped value and true reports the fault. A good value returns false.
bool GetDlgItemIntLimited(std::string& text, int32_t& theNumber, int32_t minimum, int32_t maximum);

// The fields' texts when the dialog opens: the back page's width and height.
void DimsDialogFields(const Document& document, std::string& columns, std::string& rows);
// The hint under the fields: string 501 and the note that drawing adds rows.
std::string DimsDialogHint();

// OK: corrects both fields. When either was out of range, shows message 402 once and returns
// false: the dialog stays open with the corrected values. Otherwise resizes the back page if
// the size changed (an undo step; a failure has been reported) and returns true: the dialog
// closes.
bool DimsDialogOK(Document& document, std::string& columns, std::string& rows);
