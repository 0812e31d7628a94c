// The table of option-button classes and the justification records the Text tools point at.
#include "tools/options/option_buttons.h"
#include "tools/options/option_picture.h"

#include "convert/text.h"
#include "prefs/preferences.h"
#include "tools/framework/tool_button.h"

// clang-format off
const ButtonClass buttons[numButtonClasses] = {
    {32, TransparentDraw,   TransparentMouse,   TransparentPlacing},
    {32, CharacterDraw,     CharacterMouse,     CharacterPlacing},
    {32, JustificationDraw, JustificationMouse, JustificationPlacing},
    {96, BigTextFontDraw,   BigTextFontMouse,   BigTextFontPlacing},
    {32, PictureSquishDraw, PictureSquishMouse, PictureSquishPlacing},
    {32, ShapeSizeDraw,     ShapeSizeMouse,     ShapeSizePlacing},
    {32, CompoundsDraw,     CompoundsMouse,     CompoundsPlacing},
    {32, RuleModeDraw,      RuleModeMouse,      RuleModePlacing},
    {32, PictureDetailDraw, PictureDetailMouse, PictureDetailPlacing},
    {32, PictureInvertDraw, PictureInvertMouse, PictureInvertPlacing},
    {32, PictureLevelsDraw, PictureLevelsMouse, PictureLevelsPlacing},
    {32, PictureGammaDraw,  PictureGammaMouse,  PictureGammaPlacing},
};
// clang-format on

const JustParams textJustParams{&preferences.textJustification, justJustify};
// Big Text has no full justification.
const JustParams bigTextJustParams{&preferences.bigTextJustification, justRight};
