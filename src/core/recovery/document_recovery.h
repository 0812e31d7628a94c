#pragma once

#include "base/error.h"
#include "recovery/recovery_record.h"

#include <cstdint>

struct Document;

// The record of `document` as it stands: its drawing with a floating page stamped in (as Save
// would write it, but the document itself is left alone), its path and file stamp when it has
// a file, and `changedAt`. Fails only when memory runs out (shown once).
Error RecoveryCapture(const Document& document, int64_t changedAt, RecoveryRecord& record);

// Replaces the open document (asking first if it has unsaved changes) by a document holding the
// record's drawing: titled after the record's file and filed under it when it has one, and
// marked changed, so that nothing is lost until the user saves it. Saving asks before it
// replaces a file that differs from the record's stamp of it (or any file, when the record has
// no stamp), as it asks of a document that was never lost. 0, the reported failure, or
// 1 when the user kept the open document.
Error RecoveryRestore(const RecoveryRecord& record);
