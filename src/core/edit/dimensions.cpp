// The Dimensions dialog's rules: limiting the fields and resizing the drawing.
#include "edit/dimensions.h"

#include "base/messages.h"
#include "base/strings.h"
#include "document/document.h"
#include "page/page.h"
#include "ports/view.h"
#include "view/doc_layout.h"

#include <cctype>
#include <cstdint>

namespace {

// tooLarge and tooSmall concern only the range of int32; a field's own limits are applied by
// GetDlgItemIntLimited.
enum class Parsed { number, notANumber, tooLarge, tooSmall };

bool IsSpace(char c) {
    // The cast matters where char is signed: isspace is undefined for negative values other than
    // EOF.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A signed decimal number with optional spaces around it. Digits past the range of int32 say
// only which way it overflowed.
Parsed ParseNumber(const std::string& text, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t digitsFrom = i;
    int64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping at every digit keeps the next multiplication by ten well inside int64, however
        // long the text is. The flag is needed because the clamped value is itself a valid number.
        if (magnitude > INT32_MAX) {
            overflow = true;
            magnitude = INT32_MAX;
        }
    }
    // Empty or blank text and a lone sign end here.
    if (i == digitsFrom) return Parsed::notANumber;
    while (i < text.size() && IsSpace(text[i])) ++i;
    // Checked before overflow, so 99999999999x is not a number and gives the minimum, while
    // 99999999999 gives the maximum.
    if (i != text.size()) return Parsed::notANumber;
    // The magnitude limit is the same for both signs, so -2147483648 also counts as too small.
    if (overflow) return negative ? Parsed::tooSmall : Parsed::tooLarge;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return Parsed::number;
}

} // namespace

bool GetDlgItemIntLimited(std::string& text, int32_t& theNumber, int32_t minimum, int32_t maximum) {
    int32_t value = 0;
    const Parsed parsed = ParseNumber(text, value);
    if (parsed == Parsed::number && value >= minimum && value <= maximum) {
        theNumber = value;
        return false;
    }
    // With limits 1 and 500, 750 becomes 500, while 0, -3 and abc all become 1.
    theNumber = parsed == Parsed::tooLarge || (parsed == Parsed::number && value > maximum)
                    ? maximum
                    : minimum;
    text = std::to_string(theNumber);
    return true;
}

void DimsDialogFields(const Document& document, std::string& columns, std::string& rows) {
    columns = std::to_string(static_cast<uint16_t>(document.now.back.width));
    rows = std::to_string(static_cast<uint16_t>(document.now.back.height));
}

std::string DimsDialogHint() {
    return std::string(StringText(501)) +
           " During drawing, the number of rows will be automatically increased if necessary.";
}

bool DimsDialogOK(Document& document, std::string& columns, std::string& rows) {
    int32_t width = 0, height = 0;
    // Both fields are always corrected, so one message covers both.
    const bool widthFault = GetDlgItemIntLimited(columns, width, minDocColumns, maxDocColumns);
    const bool heightFault = GetDlgItemIntLimited(rows, height, minDocRows, maxDocRows);
    if (widthFault || heightFault) {
        ShowString(402, AlertIcon::error);
        return false;
    }
    Page& back = document.now.back;
    // Returning before DocBeginAction means an unchanged size adds no undo step.
    if (width == back.width && height == back.height) return true;

    // A failure of either step has been reported; the dialog closes all the same.
    if (DocBeginAction(document) != 0) return true;
    // The action must begin first, so that undo has the old size to return to. The casts lose
    // nothing, since the limits are 500 and 16000.
    if (PageResize(document.now.back, static_cast<int16_t>(width), static_cast<int16_t>(height)) !=
        0)
        return true;
    DocumentSized(document);
    // A document may have no window, in which case only the page and its layout change.
    if (ViewPort* view = document.view.window)
        view->Invalidate(Rect{0, 0, view->ClientWidth(), view->ClientHeight()});
    return true;
}
