/*
 * Turns rasters into rows of text and back, so a test can state an expected image as strings.
 * RasterRows reads an image out, RasterFromRows builds one, and RasterPicture frames rows for a
 * failure message.
 */
#pragma once

#include "page/offscreen.h"

#include <string>
#include <vector>

// Plain-text raster fixtures for these tests: one string per image row, top row first;
// '#' black, '.' white (depth 1).

inline std::vector<std::string> RasterRows(const Offscreen& raster) {
    std::vector<std::string> rows;
    for (int y = 0; y < raster.height; ++y) {
        std::string row;
        // At depth 8 this is a cut at half: gray 127 gives '.', 128 gives '#'.
        for (int x = 0; x < raster.width; ++x)
            row += OffscreenGetPixel(raster, x, y) >= 128 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

inline Offscreen RasterFromRows(const std::vector<std::string>& rows, int depth = 1) {
    Offscreen raster;
    // The first row sets the width, so no later row may be shorter.
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    MyCreateOffscreen(raster, width, static_cast<int>(rows.size()), depth);
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < width; ++x)
            if (rows[y][x] == '#') OffscreenSetPixel(raster, x, y, offBlack);
    return raster;
}

inline std::string RasterPicture(const std::vector<std::string>& rows) {
    std::string picture;
    for (const auto& row : rows) picture += "|" + row + "|\n";
    return picture;
}
