/*
 * Reads the stored history limit as decimal megabytes and turns it into the byte count in
 * historyBudget, which is assigned only once the whole text has passed.
 */
#include "prefs/history_budget.h"

#include "ports/settings_store.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

size_t historyBudget = defaultHistoryBudget;

Error LoadHistoryBudget() {
    SettingsStore* store = TheSettingsStore();
    if (!store) return settingsNotFound;
    // Far more digits than any budget needs: a longer value is no budget.
    std::array<uint8_t, 16> text{};
    size_t size = text.size();
    const Error error = store->Read(historyBudgetName, text.data(), size);
    if (error == settingsMoreData) return EINVAL;
    if (error) return error;
    if (size == 0) return EINVAL;
    size_t megabytes = 0;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] < '0' || text[i] > '9') return EINVAL;
        // The cap is applied at each digit, so a long number cannot overflow: 99999 becomes 65536,
        // and further digits leave it there.
        megabytes = std::min(megabytes * 10 + (text[i] - '0'), maxHistoryMegabytes);
    }
    historyBudget = megabytes * megabyte;
    return 0;
}
