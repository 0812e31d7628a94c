// typloom --picture, run by the window program: it needs Qt to read the picture and the
// display font to measure the characters' darkness.
#include "cli/qt_command_line.h"

#include "cli/cli_command.h"
#include "cli/cli_io.h"
#include "convert/picture.h"
#include "page/cell_size.h"
#include "ports/qt_pictures.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace {

constexpr int maxColumns = 500;
constexpr int maxRows = 16000;

// Without --rows the page is just the picture: as wide as it is fitted into `columns` and as
// tall as that width gives. Free stretches it to the full width, at the proportions of the
// screen's cell.
void PageSize(int32_t pictureWidth, int32_t pictureHeight, int columns, int squish, int& width,
              int& height) {
    if (squish == squishDirect || squish == squishProportional) {
        int16_t w = 0, h = 0;
        PictureFit(pictureWidth, pictureHeight, static_cast<int16_t>(columns), maxRows, squish, w,
                   h);
        width = w;
        height = h;
        return;
    }
    width = columns;
    const double rows = static_cast<double>(pictureHeight) * fontWidth /
                        std::max<int>(fontHeight, 1) * columns / pictureWidth;
    height = static_cast<int>(std::clamp(std::floor(rows + 0.5), 1.0, double{maxRows}));
}

} // namespace

int RunPictureCommand(const CliArgs& args, std::FILE* out) {
    int columns = 0, rows = 0, squish = 0;
    if (!CliNumber(args, "--columns", 1, maxColumns,
                   std::clamp<int>(preferences.defaultWidth, 1, maxColumns), columns) ||
        !CliNumber(args, "--rows", 1, maxRows, 0, rows) ||
        !CliChoice(args, "--scaling", {"direct", "proportional", "free"},
                   std::min<int>(preferences.pictureSquish, squishFree), squish))
        return 2;

    CliInput input;
    if (!input.Open(args.operand)) return 1;
    std::vector<uint8_t> picture;
    bool vector = false;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(input.Data()),
                                                     static_cast<qsizetype>(input.Size()));
    // The picture is never drawn into more cells than the page has: at most the columns
    // asked for, and the rows asked for or the page's limit.
    const QSize cells(columns, rows > 0 ? rows : columns);
    if (ReadPicture(bytes, picture, vector, cells) != 0) return 1;
    const auto size = static_cast<uint32_t>(picture.size());
    int32_t pictureWidth = 0, pictureHeight = 0;
    if (PictureSize(picture.data(), size, vector, pictureWidth, pictureHeight) != 0) return 1;

    // The cell and the characters' darkness come from the display font.
    if (CalculateFontGrays() != 0) return 1;
    CalculateGrayChars();

    int width = columns, height = rows;
    if (rows == 0) PageSize(pictureWidth, pictureHeight, columns, squish, width, height);
    if (width <= 0 || height <= 0) return 0; // too thin for a single cell
    Page page;
    if (PageNew(page, static_cast<int16_t>(width), static_cast<int16_t>(height)) != 0) return 1;
    if (PictureOnPage(page, picture.data(), size, vector, squish, grayChars) != 0) return 1;
    return CliWritePage(out, page, args.crlf) ? 0 : 1;
}
