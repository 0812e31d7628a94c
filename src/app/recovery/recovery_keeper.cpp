#include "app/recovery/recovery_keeper.h"

#include "app/recovery/recovery_writer.h"
#include "app/window/canvas.h"
#include "base/messages.h"
#include "document/document.h"
#include "recovery/document_recovery.h"
#include "recovery/recovery_record.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>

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

bool HasUnsavedChanges() {
    return theDocument && theDocument->windowDirty;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const QString& folder, Timing timing) : timing(timing) {
    const std::string name =
        RecoveryFileName(static_cast<uint64_t>(QCoreApplication::applicationPid()),
                         QDateTime::currentMSecsSinceEpoch());
    recordPath = QDir(folder).filePath(QString::fromStdString(name));
    // Its outcomes come back to this thread, to be shown here.
    writer = std::make_unique<RecoveryWriter>(recordPath, [this] {
        QMetaObject::invokeMethod(
            this, [this] { ShowOutcomes(); }, Qt::QueuedConnection);
    });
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
    // still unsaved it did not end normally, and the record is what is left of them. A record
    // still being written is finished first.
    if (!HasUnsavedChanges()) Remove();
    writer.reset();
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
    writer->Wait();
    ShowOutcomes();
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

    // The copy is all the window pays; the writer's thread does the rest.
    RecoveryRecord record;
    if (RecoveryCapture(*theDocument, lastInputAt, record) != 0) return;
    writer->Write(std::move(record));
}

void RecoveryKeeper::ShowOutcomes() {
    for (const QString& reason : writer->TakeOutcomes()) {
        if (reason.isEmpty()) {
            failureShown = false;
            continue;
        }
        // Said once, not at every change; the editing goes on.
        if (failureShown) continue;
        failureShown = true;
        const QString text = QCoreApplication::translate(
                                 "Recovery", "Typloom cannot keep a recovery copy of your unsaved "
                                             "changes in %1.\n%2\n\nSave your drawing to keep it "
                                             "safe.")
                                 .arg(QDir::toNativeSeparators(recordPath), reason);
        ShowAlert(AlertIcon::warning, text.toStdString());
    }
}

void RecoveryKeeper::Remove() {
    writer->Remove();
}
