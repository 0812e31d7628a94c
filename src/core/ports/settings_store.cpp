/*
 * Holds the settings store pointer; the store must outlive its use here.
 */
#include "ports/settings_store.h"

namespace {
SettingsStore* settingsStore = nullptr;
} // namespace

SettingsStore* TheSettingsStore() {
    return settingsStore;
}

void SetSettingsStore(SettingsStore* store) {
    settingsStore = store;
}
