#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class Canvas;
class RecoveryWriter;

// Keeps this copy's recovery record in step with the open document: while it has unsaved
// changes the record is written (atomically) a few seconds after the last input, never during a
// drag, and at the latest some seconds after the first input of a busy spell; once the document
// is saved, closed or replaced by a clean one, the record goes. Each running copy has a record
// of its own, held by a lock while it runs. An ordinary end of the program removes it; a crash
// leaves it for the next start. The window thread only copies the drawing; the record is
// written on a thread of its own.
class RecoveryKeeper final : public QObject {
public:
    struct Timing {
        int settleMs = 3000;
        int longestWaitMs = 15000;
    };

    explicit RecoveryKeeper(const QString& folder, Timing timing);
    explicit RecoveryKeeper(const QString& folder) : RecoveryKeeper(folder, Timing{}) {}
    ~RecoveryKeeper() override;
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // Follows the application's input from now on; `canvas` tells when a drag runs.
    void Watch(Canvas& canvas);
    // The record's path (it exists only while the document has unsaved changes).
    QString RecordPath() const { return recordPath; }
    // Brings the record in step at once: written if the document has unsaved changes (unless a
    // drag runs), removed if not; returns when it is done.
    void UpdateNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InputSeen();
    void Write();
    void Remove();
    // Tells of a failure to write the record, once until a record is written again.
    void ShowOutcomes();

    QString recordPath;
    Timing timing;
    QPointer<Canvas> canvas;
    QTimer settle;
    QTimer longest;
    QTimer cleanCheck;
    int64_t lastInputAt = 0;
    bool failureShown = false;
    std::unique_ptr<RecoveryWriter> writer;
};
