#pragma once

#include "app/cli/cli_command.h"
#include "convert/picture_detail.h"
#include "page/page.h"

#include <cstdint>
#include <vector>

// The steps of typloom --picture that need no Qt, shared by the window program's command and
// the launcher's own path for photographs, so both make the same page of the same picture.

struct PictureRequest {
    int columns = 0;
    int rows = 0; // 0: as many as the picture takes
    int squish = 0;
    PictureDetail detail;

    // The most cells the picture is drawn into, what it is read for: Dither and Shapes sample
    // the parts of each cell, so their picture is read with a pixel for each part.
    int CellColumns() const { return columns * PictureDetailPartColumns(detail); }
    int CellRows() const { return (rows > 0 ? rows : columns) * PictureDetailPartRows(detail); }
};

// The options, with the preferences' defaults. False after a usage error was written.
bool PictureRequestFrom(const CliArgs& args, PictureRequest& request);

// Whether the options are ones PictureRequestFrom takes without a word, checked without
// writing anything.
bool PictureOptionsValid(const CliArgs& args);

// Draws a read picture (`picture`, a packed bitmap or, with `vector`, SVG) into `page` as the
// command does, with the display font measured and grayChars built. `made` false, with 0, when
// the picture is too thin for a single cell. 1 after a message.
int PicturePage(const PictureRequest& request, const std::vector<uint8_t>& picture, bool vector,
                int32_t pictureWidth, int32_t pictureHeight, Page& page, bool& made);
