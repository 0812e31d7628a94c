/*
 * Converts between Windows-1252 bytes and Qt's text through the cp1252 tables, one byte to one
 * character.
 */
#include "app/ports/qt_text.h"

#include "base/cp1252.h"

QChar GlyphCharacter(uint8_t code) {
    if (code < 32 || code == 127 || !Cp1252Assigned(code)) return QChar();
    return QChar(static_cast<char16_t>(Cp1252ToUnicode(code)));
}

QString Cp1252ToQString(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes)
        text.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<uint8_t>(byte)))));
    return text;
}

std::vector<uint8_t> QStringToCp1252(const QString& text) {
    std::vector<uint8_t> bytes;
    // UTF-32 first, so that a character QString holds as a surrogate pair becomes one byte, not
    // two.
    const std::u32string characters = text.toStdU32String();
    bytes.reserve(characters.size());
    for (char32_t character : characters) bytes.push_back(UnicodeToCp1252(character));
    return bytes;
}
