#pragma once

#include <string>

// The mail port: hands a new message to the user's mail program, which lets the user edit
// and send it.
class MailPort {
public:
    virtual ~MailPort() = default;
    // `uri` is a complete mailto: URI. False when no mail program could be started.
    virtual bool Compose(const std::string& uri) = 0;
};

// The port in use; the application installs its implementation at start, tests a double.
// With none installed every hand-off fails.
MailPort& Mail();
void SetMailPort(MailPort* port);
