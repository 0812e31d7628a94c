#include "app/ports/qt_mail.h"

#include "base/strings.h"
#include "document/document.h"
#include "exchange/mail.h"
#include "page_text.h"
#include "recording_messages.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Reads `path` once the launcher has written it.
QByteArray WaitForFile(const QString& path) {
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.exists() && file.size() > 0 && file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            if (content.endsWith('.')) return content.chopped(1);
        }
        QThread::msleep(20);
    }
    return "timed out";
}

// Runs the event loop until every launcher `mail` started has ended and been let go.
void WaitForLaunchers(const QtMail& mail) {
    QDeadlineTimer deadline(20000);
    while (!mail.findChildren<QObject*>().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(QtMail, HandsTheUriOverAsTheOnlyArgumentWithoutAShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString launcher = dir.filePath(QStringLiteral("fake-xdg-email"));
    const QString out = dir.filePath(QStringLiteral("args"));
    {
        QFile script(launcher);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QByteArray body =
            "#!/bin/sh\nprintf '%s|%s.' \"$#\" \"$1\" > '" + out.toLocal8Bit() + "'\n";
        ASSERT_EQ(script.write(body), body.size());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Characters a shell would act on must arrive untouched, as one argument.
    const std::string uri = "mailto:?body=a b;$(touch x) `y` \"q\" %0D%0A\\n";
    QtMail mail(launcher);
    ASSERT_TRUE(mail.Compose(uri, [] {}));
    EXPECT_EQ(WaitForFile(out).toStdString(), "1|" + uri);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    WaitForLaunchers(mail);
}

// A launcher that runs but cannot hand the message over (xdg-email: 3 no mail program set up,
// 4 the action failed) is a failed launch: message 405, and the drawing stays as it was.
TEST(QtMail, ALauncherThatExitsWithAFailureShowsMessage405) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int status : {0, 3, 4}) {
        const QString launcher = dir.filePath(QStringLiteral("exits-%1").arg(status));
        {
            QFile script(launcher);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            const QByteArray body = "#!/bin/sh\nexit " + QByteArray::number(status) + "\n";
            ASSERT_EQ(script.write(body), body.size());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QtMail mail(launcher);
        SetMailPort(&mail);
        RecordingMessages messages;
        Document document;
        document.now.back = PageFromRows({"ab", "cd"});
        DocumentToClient(document);
        // The status arrives through the event loop, as it would in the program.
        WaitForLaunchers(mail);
        SetMailPort(nullptr);
        if (status == 0) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << "status " << status;
            EXPECT_EQ(messages.shown[0].text, StringText(405));
            EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
        }
        EXPECT_EQ(PageRows(document.now.back), (std::vector<std::string>{"ab", "cd"}));
    }
}

} // namespace
