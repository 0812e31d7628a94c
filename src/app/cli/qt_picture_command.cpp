// typloom --picture, run by the window program: it needs Qt to read the picture and the
// display font to measure the characters' darkness.
#include "cli/qt_command_line.h"

#include "cli/cli_command.h"
#include "cli/cli_io.h"
#include "cli/command_line.h"
#include "cli/darkness_cache.h"
#include "cli/picture_page.h"
#include "convert/picture.h"
#include "ports/qt_pictures.h"
#include "prefs/fonts.h"

#include <QByteArray>
#include <QtGlobal>

#include <climits>
#include <unistd.h>

namespace {

// This program's own file, which the launcher finds beside itself.
std::string ThisProgram() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
}

} // namespace

int RunPictureCommand(const CliArgs& args, std::FILE* out) {
    PictureRequest request;
    if (!PictureRequestFrom(args, request)) return 2;

    CliInput input;
    if (!input.Open(args.operand)) return 1;
    std::vector<uint8_t> picture;
    bool vector = false;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(input.Data()),
                                                     static_cast<qsizetype>(input.Size()));
    // The picture is never drawn into more cells than the page has: at most the columns
    // asked for, and the rows asked for or the page's limit.
    const QSize cells(request.CellColumns(), request.CellRows());
    if (ReadPicture(bytes, picture, vector, cells) != 0) return 1;
    int32_t pictureWidth = 0, pictureHeight = 0;
    if (PictureSize(picture.data(), static_cast<uint32_t>(picture.size()), vector, pictureWidth,
                    pictureHeight) != 0)
        return 1;

    // The cell and the characters' darkness come from the display font; kept for the
    // launcher, under a key taken before measuring, so a font change meanwhile makes it stale.
    const std::string key = DarknessCacheKey(qVersion(), ThisProgram());
    if (CalculateFontGrays() != 0) return 1;
    SaveDarknessCache(DarknessCacheFile(), key);
    CalculateGrayChars();

    Page page;
    bool made = false;
    if (PicturePage(request, picture, vector, pictureWidth, pictureHeight, page, made) != 0)
        return 1;
    return !made || CliWritePage(out, page, args.crlf) ? 0 : 1;
}
