#pragma once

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
