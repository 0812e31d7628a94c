#include "ports/mail_port.h"

namespace {
class NoMail final : public MailPort {
public:
    bool Compose(const std::string&, std::function<void()>) override { return false; }
};

NoMail noMail;
MailPort* mailPort = nullptr;
} // namespace

MailPort& Mail() {
    return mailPort ? *mailPort : noMail;
}

void SetMailPort(MailPort* port) {
    mailPort = port;
}
