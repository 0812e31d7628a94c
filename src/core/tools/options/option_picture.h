#pragma once

// The option buttons of a floating Picture Selection that set its Picture Detail, after the
// Picture Scaling button: the detail (a click steps Tone, Dither, Shapes), invert (a click),
// the levels (dragged across for brightness, up and down for contrast) and the gamma (dragged
// across). Each change is stored at once and the picture converted again from its source.

#include "base/geometry.h"
#include "ports/icon_id.h"
#include "tools/framework/drag.h"

#include <cstdint>

class DrawContext;
struct Document;
struct ToolButton;

// Icon for a detail kind; iconNone for one outside Tone to Shapes.
IconId PictureDetailIcon(int kind);

// Appends the four buttons; called by the Select tool's buttonsProc after Picture Scaling.
void SelectPictureButtons(Document& document);

void PictureDetailDraw(DrawContext& context, const ToolButton& button);
DragPtr PictureDetailMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t PictureDetailPlacing(Document& document, const ToolButton& button, Point localPoint);

void PictureInvertDraw(DrawContext& context, const ToolButton& button);
DragPtr PictureInvertMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t PictureInvertPlacing(Document& document, const ToolButton& button, Point localPoint);

// The levels face shows the brightness above and the contrast below, signed.
void PictureLevelsDraw(DrawContext& context, const ToolButton& button);
DragPtr PictureLevelsMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t PictureLevelsPlacing(Document& document, const ToolButton& button, Point localPoint);

// The gamma face shows "G" above and the gamma below, with two decimals.
void PictureGammaDraw(DrawContext& context, const ToolButton& button);
DragPtr PictureGammaMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t PictureGammaPlacing(Document& document, const ToolButton& button, Point localPoint);

// How the drags move the values: brightness and contrast one step a pixel (the contrast up as
// the pointer goes up), the gamma doubled or halved for every pictureGammaDoubling pixels.
constexpr int pictureGammaDoubling = 100;
int PictureGammaAfterDrag(int gammaAtPress, int dx);
