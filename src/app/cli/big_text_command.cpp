// typloom --bigtext and --bigtext-file, run by the window program: the letters come from the
// system's font engine.
#include "app/cli/big_text_command.h"

#include "app/cli/cli_io.h"
#include "convert/text.h"
#include "prefs/preferences.h"
#include "tools/text/big_text_page.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int maxColumns = 500;

struct BigTextSettings {
    std::string face;
    int size = 12;
    bool bold = false;
    bool italic = false;
    int columns = 74;
    int justify = justLeft;
    uint8_t character = 0;
};

// A name that fills the whole array has no terminator, so the search for one stops at the array's
// size.
std::string PreferredFace() {
    const auto& name = preferences.bigTextFont;
    return std::string(name.data(), strnlen(name.data(), name.size()));
}

// False comes after a usage error was written, and Run turns it into exit status 2. An option
// given on the command line wins over the preference of the same meaning.
bool ReadSettings(const CliArgs& args, BigTextSettings& settings) {
    settings.face = args.Has("--font") ? args.values.at("--font") : PreferredFace();
    if (settings.face.empty()) {
        CliUsageError("--font needs a face name");
        return false;
    }
    settings.bold = args.Has("--bold") || preferences.bigTextBold;
    settings.italic = args.Has("--italic") || preferences.bigTextItalic;
    // The result is an index into the words given to --justify below, so it must stay within 0 to
    // 2.
    const int preferredJustify = std::clamp<int>(preferences.bigTextJustification, 0, 2);
    // CliNumber checks what was typed but hands back the fallback unchecked, so the stored
    // preferences are clamped here first.
    if (!CliNumber(args, "--size", bigTextMinSize, bigTextMaxSize,
                   std::clamp(preferences.bigTextSize, bigTextMinSize, bigTextMaxSize),
                   settings.size) ||
        !CliNumber(args, "--columns", 1, maxColumns,
                   std::clamp<int>(preferences.defaultWidth, 1, maxColumns), settings.columns) ||
        !CliChoice(args, "--justify", {"left", "centre", "right"}, preferredJustify,
                   settings.justify))
        return false;
    // Zero asks for the text's own letters; --character below replaces it even when the preference
    // is automatic.
    settings.character = preferences.bigTextAuto ? 0 : preferences.toolCharacter;
    if (args.Has("--character")) {
        const std::string& given = args.values.at("--character");
        // The argument is converted like any input text, so an e-acute typed as two UTF-8 bytes
        // counts as the one byte 0xE9. A line feed becomes CR LF, two bytes, and is refused.
        const std::vector<uint8_t> bytes =
            CliTextInput(reinterpret_cast<const uint8_t*>(given.data()), given.size());
        if (bytes.size() != 1 || bytes[0] < 32 || bytes[0] == 127) {
            CliUsageError("--character takes one printable character, not '" + given + "'");
            return false;
        }
        settings.character = bytes[0];
    }
    return true;
}

// Draws the text in pieces of whole lines, each within the rows a page can hold.
int Print(const std::vector<uint8_t>& text, size_t size, const BigTextSettings& s,
          const CliArgs& args, std::FILE* out) {
    // The columns were held to 1 to 500, so they fit 16 bits.
    const auto width = static_cast<int16_t>(s.columns);
    std::vector<uint32_t> ends;
    int32_t lineHeight = 0;
    if (BigTextLineEnds(ends, lineHeight, width, s.face, s.size, s.bold, s.italic, text.data(),
                        static_cast<uint32_t>(size)))
        return 1;
    const size_t linesAPage = std::max<size_t>(1, INT16_MAX / lineHeight - 1);
    uint32_t start = 0;
    for (size_t line = 0; line < ends.size();) {
        const size_t next = std::min(ends.size(), line + linesAPage);
        // Each entry of `ends` is the offset just past its line, so the piece runs from `start` up
        // to the last entry taken, and the next piece starts there.
        const uint32_t end = ends[next - 1];
        Page page;
        if (BigTextToPage(page, width, s.justify, s.face, s.size, s.bold, s.italic,
                          text.data() + start, end - start, s.character))
            return 1;
        // A piece that ends with a line break draws an empty line after it, which is the
        // next piece's business.
        const int lines = static_cast<int>(next - line);
        if (!CliWritePage(out, page, args.crlf, 0, lines * lineHeight)) return 1;
        start = end;
        line = next;
    }
    return 0;
}

int Run(const CliArgs& args, std::FILE* out, bool fromFile) {
    BigTextSettings settings;
    if (!ReadSettings(args, settings)) return 2;
    // A face asked for that is not there is refused, not silently replaced; the editor's own
    // Big Text face is left to the font matching, as the editor leaves it.
    if (args.Has("--font") &&
        !FaceInstalled(FontRequest{settings.face, settings.size, settings.bold, settings.italic})) {
        std::fprintf(stderr,
                     "typloom: the font \"%s\" is not installed ('fc-list : family' lists the "
                     "installed fonts)\n",
                     settings.face.c_str());
        return 1;
    }
    std::vector<uint8_t> text;
    if (fromFile) {
        CliInput input;
        if (!input.Open(args.operand)) return 1;
        text = CliTextInput(input.Data(), input.Size());
    } else {
        text = CliTextInput(reinterpret_cast<const uint8_t*>(args.operand.data()),
                            args.operand.size());
    }
    // A final line break ends the last line rather than starting an empty one.
    size_t size = text.size();
    if (size > 0 && text[size - 1] == '\n') --size;
    if (size > 0 && text[size - 1] == '\r') --size;
    return Print(text, size, settings, args, out);
}

} // namespace

int RunBigTextCommand(const CliArgs& args, std::FILE* out) {
    return Run(args, out, false);
}

int RunBigTextFileCommand(const CliArgs& args, std::FILE* out) {
    return Run(args, out, true);
}
