/*
 * Draws and operates four buttons that edit the shared pictureDetail settings, which faces, help
 * and mouse handlers read directly, so there is no second copy to keep in step. Two buttons change
 * by a click, passed to ToggleTrace with the icons before and after and a function that stores the
 * change. The other two return a drag built on OptionDrag, which marks the face pressed and
 * measures travel from the press. Each drag step stores the new value first, then recalculates,
 * then repaints, so both the conversion and the face see the new setting.
 */
#include "tools/options/option_picture.h"

#include "convert/picture_detail.h"
#include "ports/draw_context.h"
#include "prefs/picture_detail_prefs.h"
#include "tools/framework/tool.h"
#include "tools/framework/tool_bar.h"
#include "tools/framework/tool_button.h"
#include "tools/options/option_buttons.h"
#include "tools/options/option_drag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The faces' text, as the Big Text Font button writes its size.
const FontSpec faceFont{"MS Sans Serif", 9, 400};
// Top of the upper line of text; the lower line starts at optionLowerTop.
constexpr int upperTop = 5;

// A face's letter and its signed value, "B+12". Appended piece by piece: GCC 12 at -O3 takes a
// chain of literal + string for an overlapping copy.
std::string Signed(char letter, int value) {
    // Only a positive value needs its sign added, since to_string already writes the minus. Thus
    // 12 gives "B+12", -5 gives "B-5" and 0 gives "B0".
    std::string text(1, letter);
    if (value > 0) text += '+';
    text += std::to_string(value);
    return text;
}

// Changes two values in one drag. Each step works from the values at the press plus the whole
// travel since, not from the step before, so steps that arrive late or are skipped add no error,
// and returning to the press point restores the starting values.
class LevelsDrag final : public OptionDrag {
public:
    LevelsDrag(Document& document, const ToolButton& button, const DragSample& press)
        : OptionDrag(document, button, press), brightness_(pictureDetail.brightness),
          contrast_(pictureDetail.contrast) {}

    void Step(Document& document, const DragSample& sample) override {
        const auto brightness = static_cast<int16_t>(
            std::clamp(brightness_ + DeltaX(sample), minPictureLevel, maxPictureLevel));
        // Screen y grows downwards, hence the subtraction: from contrast 10, moving 15 pixels up
        // makes DeltaY -15 and the result 25, if the limits allow it.
        const auto contrast = static_cast<int16_t>(
            std::clamp(contrast_ - DeltaY(sample), minPictureLevel, maxPictureLevel));
        // Skips the recalculation when nothing changed, as when the pointer moves on beyond a
        // limit. Both values must match, since either may change alone.
        if (brightness == pictureDetail.brightness && contrast == pictureDetail.contrast) return;
        pictureDetail.brightness = brightness;
        pictureDetail.contrast = contrast;
        // Converted again at once, as a resize pass does, and the face shows the new values.
        ToolRecalculate();
        Repaint(document);
    }
    // No recalculation is needed on release, because each step that changed a value has already
    // done it.
    void Finish(Document& document, const DragSample&) override { Release(document); }

private:
    // Values at the press, kept constant because pictureDetail itself changes during the drag.
    const int brightness_;
    const int contrast_;
};

// Works like LevelsDrag but with one value and only the travel across. The result is always
// computed from the gamma at the press, so rounding does not build up from step to step.
class GammaDrag final : public OptionDrag {
public:
    GammaDrag(Document& document, const ToolButton& button, const DragSample& press)
        : OptionDrag(document, button, press), gamma_(pictureDetail.gamma) {}

    void Step(Document& document, const DragSample& sample) override {
        const auto gamma = static_cast<int16_t>(PictureGammaAfterDrag(gamma_, DeltaX(sample)));
        if (gamma == pictureDetail.gamma) return;
        pictureDetail.gamma = gamma;
        ToolRecalculate();
        Repaint(document);
    }
    void Finish(Document& document, const DragSample&) override { Release(document); }

private:
    const int gamma_;
};

} // namespace

IconId PictureDetailIcon(int kind) {
    // The cases here and in PictureDetailPlacing go together; a kind missing here would show a
    // blank face.
    switch (kind) {
    case detailTone:
        return iconDetailTone;
    case detailDither:
        return iconDetailDither;
    case detailShapes:
        return iconDetailShapes;
    default:
        return iconNone;
    }
}

int PictureGammaAfterDrag(int gammaAtPress, int dx) {
    // Gamma is held in hundredths and the scale is exponential, so equal travel multiplies by an
    // equal factor. From 100, 50 pixels right gives 141.4, rounded to 141, and 100 pixels left
    // gives 50, both before the limits. The division must be in floating point, or travel under
    // 100 pixels would do nothing.
    const double gamma = gammaAtPress * std::exp2(static_cast<double>(dx) / pictureGammaDoubling);
    return static_cast<int>(std::clamp<long>(std::lround(gamma), minPictureGamma, maxPictureGamma));
}

void SelectPictureButtons(Document& document) {
    // The list order is the order in which the buttons are added. The first nonzero result from
    // ToolButtonInit ends the loop, and the rest are not tried.
    for (const int16_t buttonClass :
         {buttonPictureDetail, buttonPictureInvert, buttonPictureLevels, buttonPictureGamma})
        if (ToolButtonInit(document, buttonClass, nullptr)) return;
}

void PictureDetailDraw(DrawContext& context, const ToolButton& button) {
    ToolDrawButton(context, PictureDetailIcon(pictureDetail.kind), button.left, button.right,
                   false);
}

DragPtr PictureDetailMouse(Document& document, ToolButton& button, const DragSample&) {
    // The remainder wraps the last kind, pictureDetailKinds - 1, round to 0. This value only picks
    // the icon to show; the function below works out the kind again from the setting as it stands
    // when it runs.
    const int next = (pictureDetail.kind + 1) % pictureDetailKinds;
    return ToggleTrace(document, button, PictureDetailIcon(pictureDetail.kind),
                       PictureDetailIcon(next), [] {
                           pictureDetail.kind =
                               static_cast<uint8_t>((pictureDetail.kind + 1) % pictureDetailKinds);
                       });
}

uint32_t PictureDetailPlacing(Document&, const ToolButton&, Point) {
    // 133 is common to all kinds and the last number follows the current one; an unknown kind
    // passes 0 there.
    switch (pictureDetail.kind) {
    case detailTone:
        return Placing(cursorHand, 133, 134);
    case detailDither:
        return Placing(cursorHand, 133, 135);
    case detailShapes:
        return Placing(cursorHand, 133, 136);
    default:
        return Placing(cursorHand, 133, 0);
    }
}

void PictureInvertDraw(DrawContext& context, const ToolButton& button) {
    ToolDrawButton(context, pictureDetail.invert ? iconInvertOn : iconInvertOff, button.left,
                   button.right, false);
}

DragPtr PictureInvertMouse(Document& document, ToolButton& button, const DragSample&) {
    // Read once at the press to choose the icon pair. Any nonzero setting counts as inverted, and
    // the stored result is always 0 or 1.
    const bool inverted = pictureDetail.invert != 0;
    return ToggleTrace(document, button, inverted ? iconInvertOn : iconInvertOff,
                       inverted ? iconInvertOff : iconInvertOn,
                       [] { pictureDetail.invert = pictureDetail.invert ? 0 : 1; });
}

uint32_t PictureInvertPlacing(Document&, const ToolButton&, Point) {
    return Placing(cursorHand, 137, pictureDetail.invert ? 139 : 138);
}

void PictureLevelsDraw(DrawContext& context, const ToolButton& button) {
    // OptionButtonPressed is true from the construction of the LevelsDrag until its release, so
    // the repaints during the drag keep the face down.
    ToolDrawButton(context, iconNone, button.left, button.right, OptionButtonPressed(button));
    DrawCentred(context, OptionMiddle(button), upperTop, Signed('B', pictureDetail.brightness),
                faceFont);
    DrawCentred(context, OptionMiddle(button), optionLowerTop, Signed('C', pictureDetail.contrast),
                faceFont);
}

DragPtr PictureLevelsMouse(Document& document, ToolButton& button, const DragSample& press) {
    // Constructing the drag already presses and repaints the face, before any Step.
    return std::make_unique<LevelsDrag>(document, button, press);
}

uint32_t PictureLevelsPlacing(Document&, const ToolButton&, Point) {
    // The four-way pointer fits a drag that reads travel on both axes.
    return Placing(cursorSizeAll, 140, 141);
}

void PictureGammaDraw(DrawContext& context, const ToolButton& button) {
    ToolDrawButton(context, iconNone, button.left, button.right, OptionButtonPressed(button));
    char value[16];
    // Splits the hundredths into whole and fraction: 145 gives "1.45". The %02d keeps the leading
    // zero, so 105 reads "1.05" and not "1.5".
    std::snprintf(value, sizeof value, "%d.%02d", pictureDetail.gamma / 100,
                  pictureDetail.gamma % 100);
    DrawCentred(context, OptionMiddle(button), upperTop, "G", faceFont);
    DrawCentred(context, OptionMiddle(button), optionLowerTop, value, faceFont);
}

DragPtr PictureGammaMouse(Document& document, ToolButton& button, const DragSample& press) {
    return std::make_unique<GammaDrag>(document, button, press);
}

uint32_t PictureGammaPlacing(Document&, const ToolButton&, Point) {
    // A sideways pointer, because GammaDrag ignores vertical travel.
    return Placing(cursorSizeWE, 142, 143);
}
