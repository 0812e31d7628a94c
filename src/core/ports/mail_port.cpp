/*
 * Holds the mail port pointer, null until set, and never frees it.
 */
#include "ports/mail_port.h"

namespace {
MailPort* mailPort = nullptr;
} // namespace

MailPort* Mail() {
    return mailPort;
}

void SetMailPort(MailPort* port) {
    mailPort = port;
}
