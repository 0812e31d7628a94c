#pragma once

#include "base/geometry.h"
#include "document/document.h"
#include "tools/framework/drag.h"

#include <cstdint>

class DrawContext;

// One option-button class of the table `buttons`.
struct ButtonClass {
    int16_t width;
    void (*drawProc)(DrawContext& context, const ToolButton& button);
    // A primary-button press on the button; returns the drag that follows, or null.
    DragPtr (*mouseProc)(Document& document, ToolButton& button, const DragSample& press);
    uint32_t (*placingProc)(Document& document, const ToolButton& button, Point localPoint);
};

enum ButtonClassIndex : int16_t {
    buttonTransparent = 0,
    buttonCharacter = 1,
    buttonJustification = 2,
    buttonBigTextFont = 3,
    buttonPictureSquish = 4,
    buttonShapeSize = 5,
    buttonCompounds = 6,
    buttonRuleMode = 7,
    buttonPictureDetail = 8,
    buttonPictureInvert = 9,
    buttonPictureLevels = 10,
    buttonPictureGamma = 11,
};
constexpr int numButtonClasses = 12;

extern const ButtonClass buttons[numButtonClasses];

// The record a Justification button points to.
struct JustParams {
    int16_t* justPointer;
    int32_t maxJustify;
};
extern const JustParams textJustParams;
extern const JustParams bigTextJustParams;
