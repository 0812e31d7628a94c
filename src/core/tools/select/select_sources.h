#pragma once

// What a Picture or Table Selection is rebuilt from: the conversions, with the settings they
// are run with (the scaling mode, the ruling modes, the picture characters).

#include "base/error.h"
#include "document/document.h"
#include "page/page.h"

#include <cstdint>
#include <memory>
#include <vector>

// The natural size in pixels of a picture (`vector`: SVG bytes, else a packed bitmap); a
// picture that cannot be read is reported and refused.
Error SelectPictureSize(const uint8_t* picture, uint32_t size, bool vector, int32_t& width,
                        int32_t& height);
// Draws `picture` into `page`, made at the wanted size with every cell 0, under the scaling
// preference. On failure (reported) the page is unchanged.
Error SelectPictureDraw(Page& page, const std::vector<uint8_t>& picture, bool vector);

// SelectRecalc with its error: 0, or the failure (reported) that kept the old page.
Error SelectRebuild(Document& document, int16_t width, int16_t height);

// Makes the table record of a text, fitted into `maxWidth` columns for the present ruling.
Error SelectTableMake(std::unique_ptr<SourceObject>& table, const uint8_t* text, uint32_t size,
                      int16_t maxWidth);
// Draws the table into a new `page` under the present ruling modes.
Error SelectTableDraw(Page& page, SourceObject& table);

// A table record's columns, which the column drags read and change: their number, and each
// column's width (at least 1) and justification (justLeft to justRight). Null past the end.
int SelectTableColumnCount(const SourceObject& table);
int16_t* SelectTableWidth(SourceObject& table, int column);
uint8_t* SelectTableJustification(SourceObject& table, int column);
