#pragma once

#include "base/geometry.h"
#include "tools/drag.h"

#include <cstdint>

class DrawContext;
struct Document;

// One option button of the current tool, in the document's list (left to right).
struct ToolButton {
    int16_t left = 0;
    int16_t right = 0; // left + the class's width
    int16_t buttonClass = 0;
    // The datum the button shows and changes: a preferences byte flag (Character), a pen
    // setting (ShapeSize, Compounds), a JustParams (Justification), or null.
    void* pointer = nullptr;
};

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
};
constexpr int numButtonClasses = 8;

extern const ButtonClass buttons[numButtonClasses];

// The record a Justification button points to.
struct JustParams {
    int16_t* justPointer;
    int32_t maxJustify;
};
extern const JustParams textJustParams;
extern const JustParams bigTextJustParams;
