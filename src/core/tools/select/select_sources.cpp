/*
 * Runs the picture and table conversions for the Select tool, reading the preferences afresh on
 * each call so that a redraw follows the settings of the moment. A table is kept as a SourceObject
 * whose real type is known only here, so the table functions cast it back and answer another kind
 * with EINVAL, zero or null. SelectTableMake has to produce the record first; the column pointers
 * then lead into that record, and a value changed through them shows once SelectTableDraw runs
 * again.
 */
#include "tools/select/select_sources.h"

#include "convert/picture.h"
#include "convert/picture_detail.h"
#include "convert/table.h"
#include "prefs/fonts.h"
#include "prefs/picture_characters.h"
#include "prefs/picture_detail_prefs.h"
#include "prefs/preferences.h"

#include <cerrno>
#include <new>
#include <utility>

namespace {

// The table record a Table Selection is redrawn from; the state's copies (undo) clone it whole.
class TableSource final : public SourceObject {
public:
    explicit TableSource(Table made) : table(std::move(made)) {}
    std::unique_ptr<SourceObject> Clone() const override {
        return std::make_unique<TableSource>(table);
    }
    Table table;
};

// The cast gives null for another kind of SourceObject, so callers test the result instead of
// relying on the format.
Table* AsTable(SourceObject& object) {
    auto* source = dynamic_cast<TableSource*>(&object);
    return source ? &source->table : nullptr;
}

const Table* AsTable(const SourceObject& object) {
    const auto* source = dynamic_cast<const TableSource*>(&object);
    return source ? &source->table : nullptr;
}

// The record's count and the container's real length are both checked, since they are separate
// values. A negative column is refused before the cast to size_t would turn it into a huge index.
TableColumn* Column(SourceObject& object, int column) {
    Table* table = AsTable(object);
    if (!table || column < 0 || column >= table->columns ||
        static_cast<size_t>(column) >= table->column.size())
        return nullptr;
    return &table->column[static_cast<size_t>(column)];
}

} // namespace

Error SelectPictureSize(const uint8_t* picture, uint32_t size, bool vector, int32_t& width,
                        int32_t& height) {
    return PictureSize(picture, size, vector, width, height);
}

Error SelectPictureDraw(Page& page, const std::vector<uint8_t>& picture, bool vector) {
    // The picture characters come from the darkness measured for the display font.
    EnsureFontGrays();
    return PictureOnPageDetailed(page, picture.data(), static_cast<uint32_t>(picture.size()),
                                 vector, preferences.pictureSquish, MakePictureCharacters(),
                                 pictureDetail);
}

Error SelectTableMake(std::unique_ptr<SourceObject>& table, const uint8_t* text, uint32_t size,
                      int16_t maxWidth) {
    Error error = 0;
    std::unique_ptr<Table> made =
        TextToTable(error, text, size, maxWidth, preferences.horiRuleMode);
    if (!made) return error;
    // The caller's pointer is assigned only once the new object exists, so running out of memory
    // leaves it as it was.
    try {
        table = std::make_unique<TableSource>(std::move(*made));
    } catch (const std::bad_alloc&) {
        return ReportError(ENOMEM);
    }
    return 0;
}

Error SelectTableDraw(Page& page, SourceObject& table) {
    Table* record = AsTable(table);
    if (!record) return ReportError(EINVAL);
    return TableToPage(page, *record, preferences.horiRuleMode, preferences.vertRuleMode);
}

int SelectTableColumnCount(const SourceObject& table) {
    const Table* record = AsTable(table);
    return record ? record->columns : 0;
}

int16_t* SelectTableWidth(SourceObject& table, int column) {
    TableColumn* entry = Column(table, column);
    return entry ? &entry->width : nullptr;
}

uint8_t* SelectTableJustification(SourceObject& table, int column) {
    TableColumn* entry = Column(table, column);
    return entry ? &entry->justification : nullptr;
}
