// Any bytes stored as the preferences value, loaded as at start-up; what is then written reads
// back as the same record.
#include "fuzz_ports.h"

#include "prefs/picture_detail_prefs.h"
#include "prefs/preferences.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_storage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Searches the whole array, since a text filling all N chars would have no end for code that reads
// it as a C string.
template <size_t N> bool Terminated(const std::array<char, N>& text) {
    return std::find(text.begin(), text.end(), '\0') != text.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountingMessages messages;
    MemorySettingsStore store;
    // Both are globals that outlive a call, and the fuzzer runs many inputs in one process;
    // without the reset, one input's values would leak into the next.
    preferences = Preferences{};
    pictureDetail = PictureDetail{};
    store.values[prefsValueName].assign(data, data + size);
    // The same bytes as the Picture Detail stored beside it.
    store.values[pictureDetailValueName].assign(data, data + std::min<size_t>(size, 10));

    const Error loaded = LoadPreferences();
    // settingsMoreData is the one error let through, and the range checks below apply after it as
    // well.
    FUZZ_CHECK(loaded == 0 || loaded == settingsMoreData);
    // The fields other code relies on are in range, whatever was stored.
    FUZZ_CHECK(preferences.defaultWidth >= 0 && preferences.defaultWidth <= 500);
    FUZZ_CHECK(preferences.defaultHeight >= 0 && preferences.defaultHeight <= 16000);
    FUZZ_CHECK(preferences.displaySize >= 6 && preferences.displaySize <= 14);
    FUZZ_CHECK(preferences.bigTextSize >= 4 && preferences.bigTextSize <= 127);
    FUZZ_CHECK(Terminated(preferences.displayFont) && Terminated(preferences.bigTextFont));
    FUZZ_CHECK(Terminated(preferences.messagePrefix));
    FUZZ_CHECK(Terminated(preferences.grayscaleCharacters));
    FUZZ_CHECK(pictureDetail.kind < pictureDetailKinds && pictureDetail.invert <= 1);
    FUZZ_CHECK(pictureDetail.brightness >= minPictureLevel &&
               pictureDetail.brightness <= maxPictureLevel);
    FUZZ_CHECK(pictureDetail.contrast >= minPictureLevel &&
               pictureDetail.contrast <= maxPictureLevel);
    FUZZ_CHECK(pictureDetail.gamma >= minPictureGamma && pictureDetail.gamma <= maxPictureGamma);
    const PictureDetail detailOnce = pictureDetail;

    FUZZ_CHECK(SavePreferences() == 0);
    // A copy, so that the comparison at the end is with the bytes of this save.
    const std::vector<uint8_t> written = store.values[prefsValueName];
    FUZZ_CHECK(written.size() == size_t{preferencesSize});
    const Preferences once = preferences;

    // Back to defaults, so that the equality with `once` has to come from what was stored, not
    // from values left in memory.
    preferences = Preferences{};
    // The first load may have shown messages; only ones added by loading the record just written
    // count as a failure.
    const int boxes = messages.shown;
    FUZZ_CHECK(LoadPreferences() == 0);
    FUZZ_CHECK(messages.shown == boxes);
    FUZZ_CHECK(preferences == once);
    FUZZ_CHECK(pictureDetail == detailOnce);
    const PreferencesRecord again = PreferencesToRecord(preferences);
    FUZZ_CHECK(std::memcmp(again.data(), written.data(), again.size()) == 0);
    return 0;
}
