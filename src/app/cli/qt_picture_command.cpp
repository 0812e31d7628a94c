// typloom --picture, run by the window program: it needs Qt to read the picture and the
// display font to measure the characters' darkness.
#include "app/cli/qt_command_line.h"

#include "app/cli/cli_command.h"
#include "app/cli/cli_io.h"
#include "app/cli/command_line.h"
#include "app/cli/darkness_cache.h"
#include "app/cli/picture_page.h"
#include "app/ports/qt_pictures.h"
#include "base/messages.h"
#include "convert/picture.h"
#include "prefs/fonts.h"

#include <QByteArray>
#include <QtGlobal>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// While alive, what the program says is said about the picture's file ("NAME: ..."), and held
// until Pass() or the end, so nothing is said while the decoders' output is off.
class FileMessages final : public MessagesPort {
public:
    explicit FileMessages(std::string name) : name(std::move(name)), previous(Messages()) {
        SetMessagesPort(this);
    }
    FileMessages(const FileMessages&) = delete;
    FileMessages& operator=(const FileMessages&) = delete;
    ~FileMessages() override {
        Pass();
        SetMessagesPort(&previous);
    }
    AlertAnswer Alert(AlertIcon icon, AlertButtons, const std::string& text) override {
        held.push_back({icon, text});
        return AlertAnswer::cancel;
    }
    void Pass() {
        for (const auto& [icon, text] : held)
            previous.Alert(icon, AlertButtons::ok, name + ": " + text);
        held.clear();
    }

private:
    std::string name;
    MessagesPort& previous;
    std::vector<std::pair<AlertIcon, std::string>> held;
};

// While alive, standard error goes nowhere: the picture libraries Qt decodes with may write
// their own lines there (libpng's "libpng error: ..."), which are not the command's to show.
class DecoderOutputOff {
public:
    DecoderOutputOff() {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) return;
        saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
            close(saved);
            saved = -1;
        }
        close(nowhere);
    }
    DecoderOutputOff(const DecoderOutputOff&) = delete;
    DecoderOutputOff& operator=(const DecoderOutputOff&) = delete;
    ~DecoderOutputOff() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved = -1;
};

// Reads the picture and its size; what goes wrong is said about `name`.
Error ReadNamedPicture(const std::string& name, const QByteArray& bytes, QSize cells,
                       std::vector<uint8_t>& picture, bool& vector, int32_t& width,
                       int32_t& height) {
    FileMessages aboutFile(name);
    Error error = 0;
    {
        DecoderOutputOff decoders;
        error = ReadPicture(bytes, picture, vector, cells);
    }
    if (error != 0) return error;
    return PictureSize(picture.data(), static_cast<uint32_t>(picture.size()), vector, width,
                       height);
}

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
    const std::string name = CliInputName(args.operand);
    std::vector<uint8_t> picture;
    bool vector = false;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(input.Data()),
                                                     static_cast<qsizetype>(input.Size()));
    // The picture is never drawn into more cells than the page has: at most the columns
    // asked for, and the rows asked for or the page's limit.
    const QSize cells(request.CellColumns(), request.CellRows());
    int32_t pictureWidth = 0, pictureHeight = 0;
    if (ReadNamedPicture(name, bytes, cells, picture, vector, pictureWidth, pictureHeight) != 0)
        return 1;

    // The cell and the characters' darkness come from the display font; kept for the
    // launcher, under a key taken before measuring, so a font change meanwhile makes it stale.
    const std::string key = DarknessCacheKey(qVersion(), ThisProgram());
    if (CalculateFontGrays() != 0) return 1;
    SaveDarknessCache(DarknessCacheFile(), key);
    CalculateGrayChars();

    Page page;
    bool made = false;
    {
        // A vector picture is drawn only now, and may fail only now.
        FileMessages aboutFile(name);
        if (PicturePage(request, picture, vector, pictureWidth, pictureHeight, page, made) != 0)
            return 1;
    }
    return !made || CliWritePage(out, page, args.crlf) ? 0 : 1;
}
