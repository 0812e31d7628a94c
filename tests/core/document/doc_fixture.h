#pragma once

#include "document/document.h"
#include "page_text.h"
#include "recording_view.h"

#include <cstring>
#include <new>

// A document shown in a recording view: page area at (10, 40), 20 columns by 10 rows of
// 8 x 16 pixel cells.
inline void SetUpDocument(Document& document, RecordingView& view, const Page& back) {
    fontWidth = 8;
    fontHeight = 16;
    document.view.window = &view;
    document.view.textRect = {10, 40, 10 + 20 * 8, 40 + 10 * 16};
    document.view.textColumns = 20;
    document.view.textRows = 10;
    document.now.back = back;
}

// A source object standing for a table: a value, and a switch that makes copying fail.
class FakeTable final : public SourceObject {
public:
    explicit FakeTable(int value, bool failClone = false, bool nullClone = false)
        : value(value), failClone(failClone), nullClone(nullClone) {}
    std::unique_ptr<SourceObject> Clone() const override {
        if (failClone) throw std::bad_alloc();
        if (nullClone) return nullptr;
        return std::make_unique<FakeTable>(*this);
    }
    int value;
    bool failClone;
    bool nullClone;
};

inline const FakeTable* TableOf(const DocState& state) {
    return dynamic_cast<const FakeTable*>(state.object.get());
}
