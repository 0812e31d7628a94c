#include "exchange/mail.h"

#include "base/cp1252.h"
#include "base/messages.h"
#include "convert/text.h"
#include "document/document.h"
#include "exchange/clip.h"
#include "ports/mail_port.h"
#include "prefs/preferences.h"

#include <vector>

namespace {

// Mail programs wrap long lines as they fill in a message, and again as text is pasted, which
// breaks a drawing wider than their 72 columns; a mailto: link cannot turn that off, so the
// message says what to switch off before pasting.
constexpr char largeDrawingBody[] =
    "The drawing is too large to be handed to the mail program directly. It has been copied "
    "to the clipboard: please paste it here. If it is wider than about 72 columns, first "
    "switch off this mail program's automatic wrapping of lines, and its wrapping of pasted "
    "text, or they will break the drawing's lines.";

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& uri, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    uri += '%';
    uri += hex[c >> 4];
    uri += hex[c & 15];
}

// Puts the mail text on the clipboard for the user to paste into the message.
Error TextToClipboard(const std::vector<uint8_t>& text, uint32_t size) {
    ClipBoard clip;
    ClipInitBoard(clip);
    Error error = ClipClear(clip);
    if (error) return error;
    return ClipAdd(clip, cfText, text.data(), size, false);
}

} // namespace

std::string MailToUri(const uint8_t* text, size_t size) {
    const std::string body = Cp1252ToUtf8(text, size);
    std::string uri = "mailto:?body=";
    uri.reserve(uri.size() + body.size() * 3);
    for (size_t i = 0; i < body.size(); ++i) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c == '\r' || c == '\n') {
            // A mail line ends with CR LF; a lone CR or LF ends one just as well.
            if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
            uri += "%0D%0A";
        } else if (Unreserved(c)) {
            uri += static_cast<char>(c);
        } else {
            AppendEncoded(uri, c);
        }
    }
    return uri;
}

void DocumentToClient(Document& document) {
    const DocState& now = document.now;
    std::vector<uint8_t> text;
    uint32_t size = 0;
    if (PageToText(text, size, now.floating ? now.front : now.back, false, MessagePrefix())) return;

    std::string uri = MailToUri(text.data(), size);
    if (uri.size() + 1 > mailUriLimit) {
        if (TextToClipboard(text, size)) return;
        uri = MailToUri(reinterpret_cast<const uint8_t*>(largeDrawingBody),
                        sizeof largeDrawingBody - 1);
    }
    // Shown once, whether the launch fails at once or the launcher reports it afterwards.
    MailPort* mail = Mail();
    if (!mail || !mail->Compose(uri, [] { ShowString(405); })) ShowString(405);
}
