// The Preferences dialog's rules: what it shows, checks and puts into effect.
#include "edit/prefs_dialog.h"

#include "base/cp1252.h"
#include "base/messages.h"
#include "document/document.h"
#include "edit/dimensions.h"
#include "ports/view.h"
#include "prefs/fonts.h"
#include "view/doc_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace {

// Marks a character the code page has no byte for while the text is checked: the code is
// unassigned, so nothing typed can mean it.
constexpr uint8_t noByte = 0x81;

template <size_t N> std::string FieldText(const std::array<char, N>& field) {
    const size_t length = strnlen(field.data(), N);
    return Cp1252ToUtf8(reinterpret_cast<const uint8_t*>(field.data()), length);
}

template <size_t N> void SetField(std::array<char, N>& field, const std::vector<uint8_t>& bytes) {
    field.fill(0);
    const size_t length = std::min(bytes.size(), std::min<size_t>(N - 1, maxPrefsText));
    std::copy_n(bytes.begin(), length, field.begin());
}

template <size_t N> void SetField(std::array<char, N>& field, const char* text) {
    field.fill(0);
    std::strncpy(field.data(), text, N - 1);
}

bool SameName(const std::string& a, const char* b) {
    return FontNameCompare(a.c_str(), b) == 0;
}

} // namespace

std::vector<std::string> PrefsFontNames() {
    EnsureFontNames();
    std::vector<std::string> names;
    for (const FontData& font : fontData)
        if (font.fixed) names.emplace_back(font.name.data());
    return names;
}

std::vector<std::string> PrefsSizeNames() {
    std::vector<std::string> sizes;
    for (int size = minDisplaySize; size <= maxDisplaySize; ++size)
        sizes.push_back(std::to_string(size));
    return sizes;
}

PrefsItems ShowPreferencesItems(const Preferences& record,
                                const std::vector<std::string>& fontNames) {
    PrefsItems items;
    items.columns = std::to_string(static_cast<uint16_t>(record.defaultWidth));
    items.rows = std::to_string(static_cast<uint16_t>(record.defaultHeight));
    items.pictureCharacters = FieldText(record.grayscaleCharacters);
    items.messagePrefix = FieldText(record.messagePrefix);
    for (size_t i = 0; i < fontNames.size(); ++i) {
        if (SameName(fontNames[i], record.displayFont.data())) {
            items.fontIndex = static_cast<int>(i);
            break;
        }
    }
    if (record.displaySize >= minDisplaySize && record.displaySize <= maxDisplaySize)
        items.sizeIndex = record.displaySize - minDisplaySize;
    items.allowNonASCII = record.allowNonASCII != 0;
    return items;
}

void PrefsDefaultA(Preferences& record) {
    SetField(record.displayFont, "Courier New");
    record.displaySize = 9;
    SetField(record.grayscaleCharacters, defaultAChars);
}

void PrefsDefaultB(Preferences& record) {
    SetField(record.displayFont, "Courier");
    record.displaySize = 10;
    SetField(record.grayscaleCharacters, defaultBChars);
}

bool PrefsDialogOK(Document* document, Preferences& working, PrefsEntries& entries) {
    int32_t columns = 0, rows = 0;
    // Both fields are always corrected, so one message covers both.
    const bool widthFault =
        GetDlgItemIntLimited(entries.columns, columns, minDocColumns, maxDocColumns);
    const bool heightFault = GetDlgItemIntLimited(entries.rows, rows, minDocRows, maxDocRows);
    const bool sizeFault = widthFault || heightFault;
    working.defaultWidth = static_cast<int16_t>(columns);
    working.defaultHeight = static_cast<int16_t>(rows);

    std::vector<uint8_t> characters = Utf8ToCp1252(entries.pictureCharacters, noByte);
    characters.erase(std::find(characters.begin(), characters.end(), 0), characters.end());
    if (characters.size() > maxPrefsText) characters.resize(maxPrefsText);
    bool asciiFault = false;
    for (uint8_t& c : characters) {
        if (c < 32 || c > 127) asciiFault = asciiFault || !working.allowNonASCII;
        if (c == noByte) c = '?';
    }
    // At least two different characters: some neighbours differ.
    const bool setFault = std::adjacent_find(characters.begin(), characters.end(),
                                             std::not_equal_to<>()) == characters.end();
    SetField(working.grayscaleCharacters, characters);

    std::vector<uint8_t> prefix = Utf8ToCp1252(entries.messagePrefix);
    prefix.erase(std::find(prefix.begin(), prefix.end(), 0), prefix.end());
    SetField(working.messagePrefix, prefix);

    if (asciiFault) ShowString(401);
    if (sizeFault) ShowString(402);
    if (setFault) ShowString(403);
    if (asciiFault || sizeFault || setFault) return false;

    // With no face chosen (the one named is not installed under that name, as "Courier New"
    // often is not), the name stays: an empty one would put the page in whatever face is
    // the default.
    if (!entries.fontName.empty()) SetField(working.displayFont, entries.fontName.c_str());
    // The list always has a size chosen; should it not, the size stays rather than leave range.
    if (entries.sizeIndex >= 0 && entries.sizeIndex <= maxDisplaySize - minDisplaySize)
        working.displaySize = entries.sizeIndex + minDisplaySize;
    const Preferences old = preferences;
    preferences = working;

    const bool fontChanged =
        std::strcmp(old.displayFont.data(), preferences.displayFont.data()) != 0 ||
        old.displaySize != preferences.displaySize;
    const bool coloursChanged = !(old.rulerColor == preferences.rulerColor) ||
                                !(old.backColor == preferences.backColor) ||
                                !(old.foreColor == preferences.foreColor);
    Error measured = 0;
    if (fontChanged) measured = CalculateFontGrays();
    if ((fontChanged || coloursChanged) && document) {
        DocumentSized(*document);
        if (ViewPort* view = document->view.window)
            view->Invalidate(Rect{0, 0, view->ClientWidth(), view->ClientHeight()});
    }
    if (measured == 0) CalculateGrayChars();
    return true;
}
