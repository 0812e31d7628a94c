#include "ports/qt_mail.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <utility>

QtMail::QtMail(QString program) : program(std::move(program)) {}

bool QtMail::Compose(const std::string& uri) {
    // The URI is all ASCII: the body was percent-encoded by the caller.
    const QByteArray encoded(uri.data(), static_cast<qsizetype>(uri.size()));
    const QString launcher = QStandardPaths::findExecutable(program);
    if (!launcher.isEmpty())
        return QProcess::startDetached(launcher, {QString::fromLatin1(encoded)});
    return QDesktopServices::openUrl(QUrl::fromEncoded(encoded, QUrl::StrictMode));
}
