#include "ports/qt_mail.h"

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
    ASSERT_TRUE(mail.Compose(uri));
    EXPECT_EQ(WaitForFile(out).toStdString(), "1|" + uri);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
}

} // namespace
