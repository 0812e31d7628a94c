#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class RecoveryAnswer { restore, discard, later };
// Asks the start-up question about one record.
using RecoveryAsk = std::function<RecoveryAnswer(const QString& question)>;

// The question in a box owned by `window`: Yes restores, No discards; Escape or closing the box
// keeps the record for the next start, so that no slip of a key loses a drawing.
RecoveryAsk AskInBox(QWidget* window);

// At start-up, after the window is shown: lists `folder` once, and for each record left by a copy
// of the program that did not end normally (newest first) asks whether to restore it. Yes opens
// it as a document with unsaved changes under its original name and ends the questions (the
// rest wait for the next start); No deletes it; "later" leaves it. A record that cannot be read is
// put aside under another name, and said so. `ownRecord` is this copy's record, which is never
// offered. True when a record was restored.
bool OfferRecoveredDocuments(const QString& folder, const QString& ownRecord,
                             const RecoveryAsk& ask);
