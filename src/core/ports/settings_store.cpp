#include "ports/settings_store.h"

namespace {
class NoSettingsStore final : public SettingsStore {
public:
    Error Read(const std::string&, uint8_t*, size_t&) override { return settingsNotFound; }
    Error Write(const std::string&, const uint8_t*, size_t) override { return ENOSYS; }
};

NoSettingsStore fallbackStore;
SettingsStore* settingsStore = nullptr;
} // namespace

SettingsStore& TheSettingsStore() {
    return settingsStore ? *settingsStore : fallbackStore;
}

void SetSettingsStore(SettingsStore* store) {
    settingsStore = store;
}
