#pragma once

#include "app/cli/cli_command.h"
#include "convert/picture_detail.h"

#include <vector>

// The options of typloom --picture that set the Picture Detail, as the editor's option buttons
// do: --detail tone|dither|shapes, --invert, --brightness N and --contrast N (-100 to 100) and
// --gamma X (0.1 to 10). What is not given comes from the editor's remembered setting.

extern const std::vector<CliOption> pictureDetailOptions;

// The detail the options ask for. False after a usage error was written.
bool PictureDetailFrom(const CliArgs& args, PictureDetail& detail);

// Whether `name` is one of pictureDetailOptions.
bool IsPictureDetailOption(const std::string& name);

// Whether PictureDetailFrom would take the options without a word; nothing is written.
bool PictureDetailOptionsValid(const CliArgs& args);

// A gamma as the option gives it, in hundredths: digits, and at most two more after a point.
bool ParseGamma(const std::string& text, int& hundredths);
