/*
 * Converts the settings struct to and from its packed byte image. One walk over the fields,
 * ForEachField, serves both directions: it hands each offset and member to a visitor, RecordWriter
 * or RecordReader, whose overloads pick the encoding from the member's type. Reading first writes
 * the current settings out, lays the incoming bytes over that image and decodes the whole of it,
 * so a short record needs no handling per field.
 */
#include "prefs/prefs_record.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Every stored field with its offset, in one place for both directions.
template <class Prefs, class Field> void ForEachField(Prefs& prefs, Field&& field) {
    // Offsets are packed without alignment gaps: displayFont starts at the odd offset 65 and takes
    // 32 bytes, so bigTextFont follows at 97. Moving one changes how records already stored are
    // read.
    field(0, prefs.preferencesVersion);
    field(4, prefs.rulerColor);
    field(8, prefs.backColor);
    field(12, prefs.foreColor);
    field(16, prefs.reserved1);
    field(24, prefs.displaySize);
    field(28, prefs.bigTextSize);
    field(32, prefs.defaultWidth);
    field(34, prefs.defaultHeight);
    field(36, prefs.textJustification);
    field(38, prefs.selectTransparent);
    field(40, prefs.pencilParam);
    field(42, prefs.rubberParam);
    field(44, prefs.drawParam);
    field(46, prefs.tipNumber);
    field(48, prefs.reserved2);
    field(50, prefs.bigTextJustification);
    field(52, prefs.toolCharacter);
    field(53, prefs.bigTextBold);
    field(54, prefs.bigTextItalic);
    field(55, prefs.bigTextAuto);
    field(56, prefs.circleAuto);
    field(57, prefs.lineAuto);
    field(58, prefs.pencilAuto);
    field(59, prefs.rectangleAuto);
    field(60, prefs.pictureSquish);
    field(61, prefs.allowNonASCII);
    field(62, prefs.compounds);
    field(63, prefs.horiRuleMode);
    field(64, prefs.vertRuleMode);
    field(65, prefs.displayFont);
    field(97, prefs.bigTextFont);
    field(129, prefs.messagePrefix);
    field(385, prefs.grayscaleCharacters);
    field(641, prefs.padding);
}

// This checks only the end of the layout, 641 + 7 = 648; a wrong offset in the middle would still
// compile.
static_assert(641 + sizeof(Preferences::padding) == preferencesSize);

struct RecordWriter {
    uint8_t* bytes;

    template <class T>
    requires std::is_integral_v<T>
    void operator()(size_t offset, const T& value) const {
        // The unsigned type holds the two's complement bits, so an int16_t of -2 becomes 0xFFFE
        // and is stored as FE FF.
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    void operator()(size_t offset, const Colour& colour) const {
        bytes[offset] = colour.red;
        bytes[offset + 1] = colour.green;
        bytes[offset + 2] = colour.blue;
        bytes[offset + 3] = colour.unused;
    }
    template <class T, size_t N>
    void operator()(size_t offset, const std::array<T, N>& field) const {
        for (size_t i = 0; i < N; ++i) bytes[offset + i] = static_cast<uint8_t>(field[i]);
    }
};

struct RecordReader {
    const uint8_t* bytes;

    template <class T>
    requires std::is_integral_v<T>
    void operator()(size_t offset, T& value) const {
        std::make_unsigned_t<T> bits = 0;
        // The lowest byte comes first: 4A 00 at offset 32 gives 0x004A, a defaultWidth of 74.
        for (size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<std::make_unsigned_t<T>>(bytes[offset + i]) << (8 * i);
        value = static_cast<T>(bits);
    }
    void operator()(size_t offset, Colour& colour) const {
        colour = {bytes[offset], bytes[offset + 1], bytes[offset + 2], bytes[offset + 3]};
    }
    template <class T, size_t N> void operator()(size_t offset, std::array<T, N>& field) const {
        for (size_t i = 0; i < N; ++i) field[i] = static_cast<T>(bytes[offset + i]);
    }
};

// Text that already holds a 0 is left alone, including the bytes after it.
template <size_t N> void Terminate(std::array<char, N>& text) {
    if (std::find(text.begin(), text.end(), '\0') == text.end()) text[N - 1] = '\0';
}

} // namespace

PreferencesRecord PreferencesToRecord(const Preferences& prefs) {
    PreferencesRecord record{};
    ForEachField(prefs, RecordWriter{record.data()});
    return record;
}

void PreferencesFromRecord(Preferences& prefs, const uint8_t* record, size_t size) {
    // Bytes past the end of a short record decode to what prefs held: one of 65 bytes stops just
    // before displayFont and leaves the fonts and texts unchanged.
    PreferencesRecord merged = PreferencesToRecord(prefs);
    const size_t taken = std::min(size, merged.size());
    // The test allows a null record with size 0, as memcpy must not be given a null pointer even
    // for no bytes.
    if (taken > 0) std::memcpy(merged.data(), record, taken);
    ForEachField(prefs, RecordReader{merged.data()});
    Terminate(prefs.displayFont);
    Terminate(prefs.bigTextFont);
    Terminate(prefs.messagePrefix);
    Terminate(prefs.grayscaleCharacters);
}
