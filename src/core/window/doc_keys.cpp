// Keys that reach the document: characters for the tool, and the view keys.
#include "window/doc_keys.h"

#include "document/document.h"
#include "tools/framework/tool.h"
#include "view/doc_scroll.h"

void DocumentChar(Document& document, uint8_t keyChar) {
    if (auto key = CurrentTool(document).keyProc) key(document, static_cast<int8_t>(keyChar));
}

void DocumentKeyDown(Document& document, DocKey key) {
    // A tool with no key handling of its own still lets the keys move the view.
    auto keyProc = CurrentTool(document).keyProc;
    if (!keyProc) keyProc = StandardKey;
    switch (key) {
    case DocKey::pageUp:
        DocScroll(document, 0, -document.view.textRows, true);
        break;
    case DocKey::pageDown:
        DocScroll(document, 0, document.view.textRows, true);
        break;
    case DocKey::home:
        DocScroll(document, 0, -document.view.scrollRow, true);
        break;
    case DocKey::end:
        DocScroll(document, 0, document.now.back.height - document.view.scrollRow, true);
        break;
    case DocKey::left:
        keyProc(document, 28);
        break;
    case DocKey::right:
        keyProc(document, 29);
        break;
    case DocKey::up:
        keyProc(document, 30);
        break;
    case DocKey::down:
        keyProc(document, 31);
        break;
    default:
        break;
    }
}
