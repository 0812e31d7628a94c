#pragma once

#include "base/error.h"

#include <cstddef>

// The memory a document's history of steps may hold. It is kept beside the preferences record,
// under its own name, as whole megabytes written out in decimal digits ("64"), so that it can be
// set without touching the record's layout.
inline constexpr const char* historyBudgetName = "HistoryBudget";
constexpr size_t megabyte = size_t{1} << 20;
constexpr size_t defaultHistoryBudget = 64 * megabyte;
// Larger values are taken as this many megabytes.
constexpr size_t maxHistoryMegabytes = 65536;

// The budget in bytes: the default until LoadHistoryBudget read another.
extern size_t historyBudget;

// Reads the setting. Nothing stored leaves the default and returns settingsNotFound; a value
// that is not a number of megabytes (digits only, 0 keeping no history) leaves it too and
// returns EINVAL. Nothing is shown: the history simply keeps its default.
Error LoadHistoryBudget();
