#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct Document;

// A new process takes no single argument longer than this, its terminating 0 included.
constexpr size_t mailUriLimit = 128 * 1024;

// The mailto: URI of a new message with no recipient and no subject whose body is `text`
// (Windows-1252 bytes). The body is sent as UTF-8; every byte but A-Z a-z 0-9 - . _ ~ is
// percent-encoded, and every line break (CR LF, or a lone CR or LF) becomes %0D%0A.
std::string MailToUri(const uint8_t* text, size_t size);

// Sends the floating page, or the whole drawing if nothing floats, to the mail program as the
// text of a fresh message. A drawing too large for the hand-off goes on the clipboard as
// text, and the message asks the user to paste it. Every failure is shown; the document is
// never changed.
void DocumentToClient(Document& document);
