#include "recovery/recovery_keeper.h"

#include "base/messages.h"
#include "document/document.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_record.h"
#include "window/canvas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstring>
#include <vector>

namespace {

// What the user does to change a document; moves alone change nothing.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// A hash of what a record holds besides its time, so that input that changed nothing writes
// nothing. Eight bytes a step (FNV-1a's mixing on words, folded down): the page may hold 8 MB.
uint64_t Fingerprint(const RecoveryRecord& record) {
    uint64_t hash = 0xcbf29ce484222325;
    auto add = [&hash](const uint8_t* bytes, size_t size) {
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            hash = (hash ^ word) * 0x100000001b3;
            hash ^= hash >> 29; // the product carries upward only
        }
        for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3;
        hash = (hash ^ size) * 0x100000001b3;
    };
    add(reinterpret_cast<const uint8_t*>(record.file.data()), record.file.size());
    const int16_t size[2] = {record.page.width, record.page.height};
    add(reinterpret_cast<const uint8_t*>(size), sizeof size);
    add(record.page.data.data(), record.page.data.size());
    return hash;
}

bool HasUnsavedChanges() {
    return theDocument && theDocument->windowDirty;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const QString& folder, Timing timing) : timing(timing) {
    const std::string name =
        RecoveryFileName(static_cast<uint64_t>(QCoreApplication::applicationPid()),
                         QDateTime::currentMSecsSinceEpoch());
    recordPath = QDir(folder).filePath(QString::fromStdString(name));
    settle.setSingleShot(true);
    longest.setSingleShot(true);
    cleanCheck.setSingleShot(true);
    cleanCheck.setInterval(0);
    connect(&settle, &QTimer::timeout, this, [this] { Write(); });
    connect(&longest, &QTimer::timeout, this, [this] { Write(); });
    connect(&cleanCheck, &QTimer::timeout, this, [this] {
        if (!HasUnsavedChanges()) Remove();
    });
}

RecoveryKeeper::~RecoveryKeeper() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // The program ends with the document closed, saved or discarded on purpose; if changes are
    // still unsaved it did not end normally, and the record is what is left of them.
    if (!HasUnsavedChanges()) Remove();
}

void RecoveryKeeper::Watch(Canvas& watchedCanvas) {
    canvas = &watchedCanvas;
    QCoreApplication::instance()->installEventFilter(this);
}

bool RecoveryKeeper::eventFilter(QObject*, QEvent* event) {
    if (IsInput(event->type())) InputSeen();
    return false;
}

void RecoveryKeeper::InputSeen() {
    lastInputAt = QDateTime::currentMSecsSinceEpoch();
    // The input is handled after this filter; what it did is seen once it is done.
    cleanCheck.start();
    settle.start(timing.settleMs);
    if (!longest.isActive()) longest.start(timing.longestWaitMs);
}

void RecoveryKeeper::UpdateNow() {
    if (lastInputAt == 0) lastInputAt = QDateTime::currentMSecsSinceEpoch();
    Write();
}

void RecoveryKeeper::Write() {
    if (!HasUnsavedChanges()) {
        settle.stop();
        longest.stop();
        Remove();
        return;
    }
    // A drag changes cells at every step; its end is input, which comes back here.
    if (canvas && canvas->Dragging()) return;
    settle.stop();
    longest.stop();

    RecoveryRecord record;
    if (RecoveryCapture(*theDocument, lastInputAt, record) != 0) return;
    const uint64_t hash = Fingerprint(record);
    if (written && hash == writtenHash && QFile::exists(recordPath)) return;
    std::vector<uint8_t> bytes;
    if (RecoveryToBytes(record, bytes) != 0) return;

    QString reason;
    const QString folder = QFileInfo(recordPath).absolutePath();
    if (!QDir().mkpath(folder))
        reason = QCoreApplication::translate("Recovery", "The folder cannot be made.");
    else if (!lock && !(lock = TakeRecoveryLock(recordPath)))
        reason = QCoreApplication::translate("Recovery", "Its lock file cannot be made.");
    else
        reason =
            WriteRecoveryFile(recordPath, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<qsizetype>(bytes.size())));
    if (reason.isEmpty()) {
        written = true;
        writtenHash = hash;
        failureShown = false;
        return;
    }
    // Said once, not at every change; the editing goes on.
    if (failureShown) return;
    failureShown = true;
    const QString text =
        QCoreApplication::translate("Recovery",
                                    "Typloom cannot keep a recovery copy of your unsaved changes "
                                    "in %1.\n%2\n\nSave your drawing to keep it safe.")
            .arg(QDir::toNativeSeparators(recordPath), reason);
    ShowAlert(AlertIcon::warning, text.toStdString());
}

void RecoveryKeeper::Remove() {
    if (written || QFile::exists(recordPath)) QFile::remove(recordPath);
    written = false;
    writtenHash = 0;
    // The lock stays until the end: the name remains this copy's.
}
