#pragma once

#include "ports/mail_port.h"

#include <QString>

// The mail port: runs xdg-email with the mailto: URI as its only argument, started directly
// (never through a shell), or asks the desktop to open the URI when xdg-email is missing.
class QtMail final : public MailPort {
public:
    // `program`: the launcher, a name looked up on the PATH or an absolute path.
    explicit QtMail(QString program = QStringLiteral("xdg-email"));
    bool Compose(const std::string& uri) override;

private:
    QString program;
};
