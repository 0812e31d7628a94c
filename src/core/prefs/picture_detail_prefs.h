#pragma once

// The Picture Detail setting, remembered beside the preferences record as a value of its own
// (the record keeps its layout): loaded and saved with the preferences.

#include "base/error.h"
#include "convert/picture_detail.h"

#include <array>
#include <cstdint>

// The name the setting is stored under.
inline constexpr const char* pictureDetailValueName = "PictureDetail";

// What picture conversions use; the Picture Selection's option buttons change it.
extern PictureDetail pictureDetail;

// The stored form: a version byte (1), the kind, invert, a zero byte, then brightness,
// contrast and gamma, 16 bits each, least significant byte first.
constexpr size_t pictureDetailRecordSize = 10;
using PictureDetailRecord = std::array<uint8_t, pictureDetailRecordSize>;
PictureDetailRecord PictureDetailToRecord(const PictureDetail& detail);
// False, with `detail` untouched, for bytes that are not a record of this version. The values
// are brought into their ranges.
bool PictureDetailFromRecord(const uint8_t* bytes, size_t size, PictureDetail& detail);

// Brings every field into its range (an unknown kind becomes Tone).
void PictureDetailIntoRange(PictureDetail& detail);

// Reads the stored setting into pictureDetail. Nothing stored, or anything unreadable, keeps
// the default without a word: the setting is no reason to trouble the user at start.
void LoadPictureDetail();
// Writes pictureDetail. A failure is shown once and returned.
Error SavePictureDetail();
