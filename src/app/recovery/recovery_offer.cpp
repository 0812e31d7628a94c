#include "app/recovery/recovery_offer.h"

#include "app/recovery/recovery_files.h"
#include "base/messages.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Found {
    QString path;
    std::unique_ptr<QLockFile> lock;
    RecoveryRecord record;
};

QString When(int64_t changedAt) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(changedAt).toLocalTime();
    const QLocale locale;
    return QCoreApplication::translate("Recovery", "on %1 at %2")
        .arg(locale.toString(at.date(), QLocale::LongFormat),
             locale.toString(at.time(), QLocale::ShortFormat));
}

// Moves a record that cannot be read out of the way, keeping its bytes. Renamed as it stands,
// a link or a pipe included (QFile::rename would copy what a link leads to when renaming fails).
void PutAside(const QString& path, const QString& reason) {
    const QString aside = path + QStringLiteral(".damaged");
    const QByteArray asideName = QFile::encodeName(aside);
    ::unlink(asideName.constData());
    const bool moved = ::rename(QFile::encodeName(path).constData(), asideName.constData()) == 0;
    const QString text =
        moved ? QCoreApplication::translate("Recovery",
                                            "A recovery copy of unsaved changes cannot be "
                                            "restored: %1\nIt was kept as %2.")
                    .arg(reason, QDir::toNativeSeparators(aside))
              : QCoreApplication::translate("Recovery",
                                            "A recovery copy of unsaved changes cannot be "
                                            "restored: %1\n%2")
                    .arg(reason, QDir::toNativeSeparators(path));
    ShowAlert(AlertIcon::warning, text.toStdString());
}

// The record at `path`, or false (after saying why) when it cannot be read.
bool ReadRecord(const QString& path, RecoveryRecord& record) {
    QByteArray bytes;
    bool gone = false;
    const QString failure = ReadRecoveryFile(path, bytes, gone);
    // Gone meanwhile: nothing to offer, nothing to say.
    if (gone) return false;
    if (!failure.isEmpty()) {
        PutAside(path, failure);
        return false;
    }
    if (!RecoveryFromBytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()), record)) {
        PutAside(path, QCoreApplication::translate("Recovery", "it is damaged."));
        return false;
    }
    return true;
}

} // namespace

RecoveryAsk AskInBox(QWidget* window) {
    return [window](const QString& question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Typloom"), question,
                        QMessageBox::Yes | QMessageBox::No, window);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or the close box would count as No and lose the drawing: they answer "not
        // now" instead, through a button that is never shown.
        QPushButton* later = box.addButton(QMessageBox::Cancel);
        later->hide();
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == box.button(QMessageBox::Yes)) return RecoveryAnswer::restore;
        if (box.clickedButton() == box.button(QMessageBox::No)) return RecoveryAnswer::discard;
        return RecoveryAnswer::later;
    };
}

bool OfferRecoveredDocuments(const QString& folder, const QString& ownRecord,
                             const RecoveryAsk& ask) {
    // Records from a folder that others may write could be planted.
    if (const QString unfit = SecureRecoveryFolder(folder, false); !unfit.isEmpty()) {
        const QString text = QCoreApplication::translate(
                                 "Recovery", "Recovery copies of unsaved changes in %1 are not "
                                             "offered.\n%2")
                                 .arg(QDir::toNativeSeparators(folder), unfit);
        ShowAlert(AlertIcon::warning, text.toStdString());
        return false;
    }
    const QDir dir(folder);
    // The one listing at start-up; a folder that does not exist lists nothing. Pipes, devices
    // and links that lead nowhere are listed too, to be put aside.
    const QStringList names =
        dir.entryList({QLatin1String(recoveryFilePattern)}, QDir::Files | QDir::System);
    std::vector<Found> found;
    for (const QString& name : names) {
        if (!IsRecoveryFileName(name.toStdString())) continue;
        const QString path = dir.filePath(name);
        if (path == ownRecord) continue;
        Found candidate{path, TakeRecoveryLock(path), {}};
        // Its copy of the program is still running.
        if (!candidate.lock) continue;
        if (!ReadRecord(path, candidate.record)) continue;
        found.push_back(std::move(candidate));
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.record.changedAt > b.record.changedAt;
    });

    for (Found& each : found) {
        const std::string question =
            RecoveryQuestion(each.record, When(each.record.changedAt).toStdString());
        const RecoveryAnswer answer = ask(QString::fromStdString(question));
        if (answer == RecoveryAnswer::later) continue;
        if (answer == RecoveryAnswer::discard) {
            QFile::remove(each.path);
            continue;
        }
        // Kept when the drawing could not be opened, so that nothing is lost.
        if (RecoveryRestore(each.record) != 0) return false;
        QFile::remove(each.path);
        return true;
    }
    return false;
}
