#pragma once

#include <string>

// The display font's measurement (the cell, charPixels and charGrays of prefs/fonts.h, and the
// characters' shapes of prefs/picture_characters.h) kept in
// a small file of the user's cache folder, so that `typloom --picture` can convert a picture
// without starting Qt to draw the 256 characters again. The window program writes it whenever
// its command line measures the font; the launcher uses it only when its key matches exactly
// and the file is sound, and otherwise hands over to the window program as if there were none.
//
// The key is everything the measurement depends on besides the code: the Qt version, the
// window program's file, the display font and size from the preferences, the environment
// that steers Qt and fontconfig, and the modification times of the font and fontconfig
// folders.

// The key for the preferences in effect. `qtVersion`: the version of the Qt that measures;
// `windowProgram`: the window program's path. Empty when the key cannot be made (the cache is
// then neither read nor written).
std::string DarknessCacheKey(const std::string& qtVersion, const std::string& windowProgram);

// $XDG_CACHE_HOME (or ~/.cache)/typloom/darkness; empty without a home.
std::string DarknessCacheFile();

// Stores the measurement in effect under `key`: a whole new file put in place at once, so a
// reader never sees half of one. Quietly does nothing when it cannot.
void SaveDarknessCache(const std::string& file, const std::string& key);

// Sets fontWidth, fontHeight, charPixels, charGrays and charShapes from the file when it is sound
// and holds `key`; true then. False, with nothing changed, for a missing, damaged, foreign or stale
// file.
bool LoadDarknessCache(const std::string& file, const std::string& key);
