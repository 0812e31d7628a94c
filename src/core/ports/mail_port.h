#pragma once

#include <functional>
#include <string>

// The mail port: hands a new message to the user's mail program, which lets the user edit
// and send it.
class MailPort {
public:
    virtual ~MailPort() = default;
    // `uri` is a complete mailto: URI. False when no mail program could be started. A launcher
    // that starts but then reports that it could not open the message (a non-zero exit status)
    // is a failure too, known only later: `failedLater` is called for it, at most once.
    virtual bool Compose(const std::string& uri, std::function<void()> failedLater) = 0;
};

// The port in use, null until the application installs its implementation at start or a test
// a double. With none every hand-off fails.
MailPort* Mail();
void SetMailPort(MailPort* port);
