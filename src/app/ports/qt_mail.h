#pragma once

#include "ports/mail_port.h"

#include <QObject>
#include <QString>

// The mail port: runs xdg-email with the mailto: URI as its only argument, started directly
// (never through a shell), or asks the desktop to open the URI when xdg-email is missing.
// xdg-email exits at once with a non-zero status when it cannot open a message (3: no mail
// program is set up, 4: the action failed); that is reported through `failedLater`.
class QtMail final : public QObject, public MailPort {
public:
    // `program`: the launcher, a name looked up on the PATH or an absolute path.
    explicit QtMail(QString program = QStringLiteral("xdg-email"));
    bool Compose(const std::string& uri, std::function<void()> failedLater) override;

private:
    QString program;
};
