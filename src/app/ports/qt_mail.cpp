#include "app/ports/qt_mail.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace {
// A launcher that gives up does so at once; a status long after the start is the mail
// program's own (xdg-email may wait for a client it started), not a failed hand-off.
constexpr qint64 launchWindowMs = 30000;
} // namespace

QtMail::QtMail(QString program) : program(std::move(program)) {}

bool QtMail::Compose(const std::string& uri, std::function<void()> failedLater) {
    // The URI is all ASCII: the body was percent-encoded by the caller.
    const QByteArray encoded(uri.data(), static_cast<qsizetype>(uri.size()));
    const QString launcher = QStandardPaths::findExecutable(program);
    if (launcher.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromEncoded(encoded, QUrl::StrictMode));

    // Owned by this port until it ends; the program does not wait for it.
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer started;
    started.start();
    connect(process, &QProcess::finished, this,
            [process, started, failedLater = std::move(failedLater)](int exitCode,
                                                                     QProcess::ExitStatus status) {
                const bool failed = status != QProcess::NormalExit || exitCode != 0;
                if (failed && started.elapsed() < launchWindowMs && failedLater) failedLater();
                process->deleteLater();
            });
    process->start(launcher, {QString::fromLatin1(encoded)});
    if (!process->waitForStarted()) {
        process->disconnect(this);
        process->deleteLater();
        return false;
    }
    return true;
}
