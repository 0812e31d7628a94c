/*
 * Sends each alert through one replaceable port, with standard error as the fallback.
 */
#include "base/messages.h"

#include "base/strings.h"

#include <cstdio>

namespace {
class StderrMessages final : public MessagesPort {
public:
    AlertAnswer Alert(AlertIcon, AlertButtons, const std::string& text) override {
        std::fprintf(stderr, "Typloom: %s\n", text.c_str());
        return AlertAnswer::cancel;
    }
};

StderrMessages fallbackMessages;
MessagesPort* messagesPort = nullptr;
} // namespace

MessagesPort& Messages() {
    return messagesPort ? *messagesPort : fallbackMessages;
}

// The port is not owned: it must stay alive while installed, and null brings the fallback back.
void SetMessagesPort(MessagesPort* port) {
    messagesPort = port;
}

// The answer is dropped, since OK is the only button.
void ShowAlert(AlertIcon icon, const std::string& text) {
    Messages().Alert(icon, AlertButtons::ok, text);
}

void ShowString(int number, AlertIcon icon) {
    ShowAlert(icon, StringText(number));
}
