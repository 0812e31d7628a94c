/*
 * Runs a picture command from arguments to written page without Qt, giving up at the first step
 * that does not fit. The cheap checks of arguments and file kind come first, then preferences, the
 * darkness cache, decoding and drawing. Page output starts only after the last false return, so
 * until then the whole command can still be handed on.
 */
#include "app/cli/quick_picture.h"

#include "app/cli/cli_command.h"
#include "app/cli/cli_io.h"
#include "app/cli/cli_settings.h"
#include "app/cli/command_line.h"
#include "app/cli/darkness_cache.h"
#include "app/cli/picture_page.h"
#include "app/cli/quick_jpeg.h"
#include "app/cli/quick_png.h"
#include "base/messages.h"
#include "convert/picture.h"
#include "prefs/fonts.h"
#include "prefs/prefs_storage.h"

#include <cerrno>
#include <cstring>

namespace {

// Anything the steps would say means the window program should say it instead, once: it is
// noted, not shown.
class NotedMessages final : public MessagesPort {
public:
    NotedMessages() { SetMessagesPort(this); }
    ~NotedMessages() override { SetMessagesPort(nullptr); }
    AlertAnswer Alert(AlertIcon, AlertButtons, const std::string&) override {
        said = true;
        return AlertAnswer::cancel;
    }
    bool said = false;
};

// Keeps the store installed while later steps may still use the preferences; the destructor
// withdraws the pointer before the store itself is destroyed.
class PreferencesRead {
public:
    PreferencesRead() {
        SetSettingsStore(&store);
        LoadPreferences();
    }
    ~PreferencesRead() { SetSettingsStore(nullptr); }

private:
    CliSettingsStore store;
};

const CliCommand* PictureCommand() {
    for (const CliCommand& command : CliCommands())
        if (std::strcmp(command.name, "--picture") == 0) return &command;
    return nullptr;
}

} // namespace

bool QuickPicture(int argc, char* argv[], int& status) {
    if (argc < 3 || std::strcmp(argv[1], "--picture") != 0) return false;
    const CliCommand* command = PictureCommand();
    CliArgs args;
    if (!command || !ParseCliArgs(*command, argc, argv, args).empty() || !PictureOptionsValid(args))
        return false;
    CliInput input;
    if (!input.Open(args.operand, true)) return false;
    const bool jpeg = LooksLikeJpeg(input.Data(), input.Size());
    if (!jpeg && !LooksLikePng(input.Data(), input.Size())) return false;

    // In place before the preferences load, so a complaint from loading is noted and ends the
    // attempt below.
    NotedMessages messages;
    PreferencesRead preferencesRead;
    PictureRequest request;
    if (messages.said || !PictureRequestFrom(args, request)) return false;
    // The cache stands in for measuring the font. The key has to equal the one RunPictureCommand
    // saves under, built there from the running Qt's version and that program's own path.
    if (!LoadDarknessCache(DarknessCacheFile(),
                           DarknessCacheKey(TYPLOOM_QT_VERSION, WindowProgramPath())))
        return false;
    std::vector<uint8_t> picture;
    if (jpeg ? !QuickReadJpeg(input.Data(), input.Size(), request.CellColumns(), request.CellRows(),
                              picture)
             : !QuickReadPng(input.Data(), input.Size(), picture))
        return false;
    int32_t pictureWidth = 0, pictureHeight = 0;
    if (PictureSize(picture.data(), static_cast<uint32_t>(picture.size()), false, pictureWidth,
                    pictureHeight) != 0)
        return false;
    CalculateGrayChars();
    Page page;
    bool made = false;
    // A page that was made but drew a message is dropped too.
    if (PicturePage(request, picture, false, pictureWidth, pictureHeight, page, made) != 0 ||
        messages.said)
        return false;

    // From here the command is this program's: what goes wrong now is said here.
    status = !made || CliWritePage(stdout, page, args.crlf) ? 0 : 1;
    // Buffered output may fail only when flushed, as on a full disk. A status already 1 is left
    // alone.
    if (std::fflush(stdout) != 0 && status == 0) {
        std::fprintf(stderr, "typloom: writing the output: %s\n", std::strerror(errno));
        status = 1;
    }
    return true;
}
