#pragma once

#include <cstdint>

// The icons the drawing port draws (DrawContext::DrawIcon). The application's resources are
// files named by these numbers, so the numbers stay as they are.
enum IconId : int16_t {
    iconNone = 0, // a face without an icon

    // The tool buttons, in the tool table's order.
    iconSelect = 128,
    iconText = 130,
    iconBigText = 131,
    iconPencil = 132,
    iconRubber = 133,
    iconBucket = 134,
    iconLine = 135,
    iconCircle = 136,
    iconRectangle = 137,

    iconSendEmail = 192,

    // The option buttons.
    iconOpaque = 256,
    iconTransparent = 257,
    iconAutoCharacter = 258,
    iconJustifyLeft = 259, // the four justifications follow in their own order
    iconJustifyCentre = 260,
    iconJustifyRight = 261,
    iconJustifyFull = 262,
    iconSquishDirect = 263,
    iconSquishProportional = 264,
    iconCompoundsOn = 265,
    iconCompoundsOff = 266,
    iconSquishFree = 267,
    iconRuleGrid = 268,

    // The Picture Detail buttons of a floating picture.
    iconDetailTone = 269,
    iconDetailDither = 270,
    iconDetailShapes = 271,
    iconInvertOff = 272,
    iconInvertOn = 273,
};
