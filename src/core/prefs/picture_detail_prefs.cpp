/*
 * Converts the Picture Detail setting to and from its ten-byte record and moves that record
 * through the settings store. Loading goes through PictureDetailFromRecord, which refuses bytes of
 * another form and then clamps the values. Saving writes pictureDetail as it stands, without
 * clamping it first.
 */
#include "prefs/picture_detail_prefs.h"

#include "ports/settings_store.h"

#include <algorithm>
#include <cerrno>

PictureDetail pictureDetail;

namespace {

constexpr uint8_t recordVersion = 1;

void Put16(uint8_t* at, int16_t value) {
    // The unsigned type keeps the bit pattern of a negative value: -2 becomes 0xFFFE, stored as FE
    // FF, and Get16 turns it back into -2.
    const auto bits = static_cast<uint16_t>(value);
    at[0] = static_cast<uint8_t>(bits);
    at[1] = static_cast<uint8_t>(bits >> 8);
}

int16_t Get16(const uint8_t* at) {
    return static_cast<int16_t>(static_cast<uint16_t>(at[0] | at[1] << 8));
}

} // namespace

PictureDetailRecord PictureDetailToRecord(const PictureDetail& detail) {
    PictureDetailRecord record{};
    record[0] = recordVersion;
    record[1] = detail.kind;
    record[2] = detail.invert ? 1 : 0;
    Put16(&record[4], detail.brightness);
    Put16(&record[6], detail.contrast);
    Put16(&record[8], detail.gamma);
    return record;
}

bool PictureDetailFromRecord(const uint8_t* bytes, size_t size, PictureDetail& detail) {
    // Every refusal comes before the first assignment, which is what leaves `detail` untouched.
    // The size must match exactly, so the eleven bytes LoadPictureDetail has room for are refused
    // too.
    if (!bytes || size != pictureDetailRecordSize || bytes[0] != recordVersion) return false;
    detail.kind = bytes[1];
    detail.invert = bytes[2] != 0 ? 1 : 0;
    detail.brightness = Get16(bytes + 4);
    detail.contrast = Get16(bytes + 6);
    detail.gamma = Get16(bytes + 8);
    PictureDetailIntoRange(detail);
    return true;
}

void PictureDetailIntoRange(PictureDetail& detail) {
    if (detail.kind >= pictureDetailKinds) detail.kind = detailTone;
    detail.invert = detail.invert != 0 ? 1 : 0;
    detail.brightness =
        static_cast<int16_t>(std::clamp<int>(detail.brightness, minPictureLevel, maxPictureLevel));
    detail.contrast =
        static_cast<int16_t>(std::clamp<int>(detail.contrast, minPictureLevel, maxPictureLevel));
    detail.gamma =
        static_cast<int16_t>(std::clamp<int>(detail.gamma, minPictureGamma, maxPictureGamma));
}

void LoadPictureDetail() {
    SettingsStore* store = TheSettingsStore();
    if (!store) return;
    // One byte more than a record, to see that the stored value is not longer.
    std::array<uint8_t, pictureDetailRecordSize + 1> bytes{};
    size_t size = bytes.size();
    if (store->Read(pictureDetailValueName, bytes.data(), size) != 0) return;
    // The result can be ignored: a refused record leaves pictureDetail as it was.
    PictureDetailFromRecord(bytes.data(), size, pictureDetail);
}

Error SavePictureDetail() {
    SettingsStore* store = TheSettingsStore();
    const PictureDetailRecord record = PictureDetailToRecord(pictureDetail);
    // Without a store the save counts as failed with ENOSYS, which is reported like a failed
    // write.
    const Error error =
        store ? store->Write(pictureDetailValueName, record.data(), record.size()) : Error{ENOSYS};
    // A settings file the store refuses is told about where the preferences are loaded and saved.
    if (error == settingsTooLarge || error == settingsNotAFile) return error;
    return error ? ReportError(error) : 0;
}
