#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Bytes meet Qt's Unicode here: a byte 128-255 is its Windows-1252 character.

// The character a cell byte shows on screen; a null QChar for a blank cell (control codes and
// the five codes Windows-1252 leaves unassigned).
QChar GlyphCharacter(uint8_t code);

// Windows-1252 bytes to a QString.
QString Cp1252ToQString(const std::string& bytes);
// A QString to Windows-1252 bytes; a character without a byte becomes "?".
std::vector<uint8_t> QStringToCp1252(const QString& text);

// UTF-8 (file names, settings, the core's texts) to a QString and back.
inline QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
