#include "prefs/prefs_storage.h"

#include "base/messages.h"
#include "ports/settings_store.h"
#include "prefs/picture_detail_prefs.h"
#include "prefs/preferences.h"
#include "prefs/prefs_record.h"

#include <algorithm>

namespace {

constexpr int laterVersionString = 404;

// Out-of-range values move to the nearer end: a defaultWidth of -1 becomes 0, and 900 becomes 500.
template <class T> void Limit(T& value, int lowest, int highest) {
    value = static_cast<T>(std::clamp<int>(value, lowest, highest));
}

// The fields whose range other code takes for granted.
void BringIntoRange(Preferences& prefs) {
    Limit(prefs.defaultWidth, 0, 500);
    Limit(prefs.defaultHeight, 0, 16000);
    Limit(prefs.displaySize, 6, 14);
    Limit(prefs.textJustification, 0, 3);
    Limit(prefs.bigTextJustification, 0, 2);
    Limit(prefs.bigTextSize, 4, 127);
    // Pencil and Rubber always offer the shape; the Line pen has none. Sizes up to 15.
    constexpr uint16_t sizeBits = 0x000F;
    // The size is masked, not clamped: 0x4013 becomes 0xC003, so size 19 turns into 3 while the
    // round bit stays.
    prefs.pencilParam =
        (prefs.pencilParam | penOffersShape) & (sizeBits | penRound | penOffersShape);
    prefs.rubberParam =
        (prefs.rubberParam | penOffersShape) & (sizeBits | penRound | penOffersShape);
    prefs.drawParam &= sizeBits;
}

// The store's answer when its file is one it will neither read nor write over.
bool FileRefused(Error error) {
    return error == settingsTooLarge || error == settingsNotAFile;
}

// The refusal told by the last load: saving into the same file says nothing more.
Error refusalTold = 0;

// Told once, naming the file, which is left for the user to look at.
void ReportFileRefused(Error error, bool loading) {
    const SettingsStore* store = TheSettingsStore();
    const std::string location = store ? store->Location() : std::string();
    const std::string what = error == settingsTooLarge
                                 ? "far too large to be Typloom's"
                                 : "not a regular file (it is a named pipe, a device, a socket "
                                   "or a folder, or a link to one)";
    const std::string outcome =
        loading ? "so it was not read: Typloom starts with its default preferences, and leaves "
                  "the file as it is without saving preferences into it."
                : "so the preferences were not saved: Typloom leaves the file as it is.";
    ShowAlert(AlertIcon::warning, (location.empty() ? std::string() : location + "\n") +
                                      "This preferences file is " + what + ", " + outcome +
                                      " Move the file away to keep preferences again.");
    refusalTold = error;
}

} // namespace

Error LoadPreferences() {
    LoadPictureDetail();
    PreferencesRecord record = PreferencesToRecord(preferences);
    size_t size = record.size();
    SettingsStore* store = TheSettingsStore();
    const Error result =
        store ? store->Read(prefsValueName, record.data(), size) : settingsNotFound;
    refusalTold = 0;
    if (FileRefused(result)) ReportFileRefused(result, true);
    if (result != 0 && result != settingsMoreData) return result;

    PreferencesFromRecord(preferences, record.data(), std::min(size, record.size()));
    if (result == settingsMoreData || preferences.preferencesVersion > preferencesLayoutVersion)
        ShowString(laterVersionString, AlertIcon::error);
    BringIntoRange(preferences);
    return result;
}

Error SavePreferences() {
    preferences.preferencesVersion = preferencesLayoutVersion;
    const PreferencesRecord record = PreferencesToRecord(preferences);
    SettingsStore* store = TheSettingsStore();
    const Error error =
        store ? store->Write(prefsValueName, record.data(), record.size()) : Error{ENOSYS};
    if (FileRefused(error)) {
        // Told at start, unless the file became one of these since.
        if (refusalTold != error) ReportFileRefused(error, false);
        return error;
    }
    return error ? ReportError(error) : SavePictureDetail();
}
