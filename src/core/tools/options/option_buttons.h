#pragma once

// The procedures of the option-button classes in `buttons` (tool_button.h), and what the
// classes share among their files.

#include "base/geometry.h"
#include "ports/icon_id.h"
#include "tools/framework/drag.h"
#include "tools/framework/tool_button.h"

#include <cstdint>
#include <functional>
#include <string>

class DrawContext;
struct Document;
struct FontSpec;

// Faces of the button below this y show the size and style of the Big Text Font button, and
// the centre of the Shape Size button's pen.
constexpr int optionLowerTop = 19;

constexpr int OptionMiddle(const ToolButton& button) {
    return (button.left + button.right) / 2;
}

// Draws `text` with its cell's top at `top`, centred on `centre`, in black.
void DrawCentred(DrawContext& context, int centre, int top, const std::string& text,
                 const FontSpec& font);

// The press of a toggle class: a trace of `button` showing `iconNow` raised and `iconNext`
// while held over it; `advance` runs when the press is released over the button, which is then
// repainted and the floating page rebuilt.
DragPtr ToggleTrace(Document& document, const ToolButton& button, IconId iconNow, IconId iconNext,
                    std::function<void()> advance);

// Icon for a picture-scaling value; iconNone for a value outside 0 to 2.
IconId PictureSquishIcon(int squish);

// The drag classes show their button pressed while a press follows it. Only one can be held
// at a time; the draw procedures ask here which one it is.
void SetOptionButtonPressed(const ToolButton* button);
bool OptionButtonPressed(const ToolButton& button);

// Toggle classes.
void TransparentDraw(DrawContext& context, const ToolButton& button);
DragPtr TransparentMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t TransparentPlacing(Document& document, const ToolButton& button, Point localPoint);

void CharacterDraw(DrawContext& context, const ToolButton& button);
DragPtr CharacterMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t CharacterPlacing(Document& document, const ToolButton& button, Point localPoint);

void PictureSquishDraw(DrawContext& context, const ToolButton& button);
DragPtr PictureSquishMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t PictureSquishPlacing(Document& document, const ToolButton& button, Point localPoint);

void CompoundsDraw(DrawContext& context, const ToolButton& button);
DragPtr CompoundsMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t CompoundsPlacing(Document& document, const ToolButton& button, Point localPoint);

// Drag classes; each Draw shows the face through its MyDraw companion.
void JustificationDraw(DrawContext& context, const ToolButton& button);
void JustificationMyDraw(DrawContext& context, const ToolButton& button, bool pressed);
DragPtr JustificationMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t JustificationPlacing(Document& document, const ToolButton& button, Point localPoint);

void BigTextFontDraw(DrawContext& context, const ToolButton& button);
void BigTextFontMyDraw(DrawContext& context, const ToolButton& button, bool pressed);
DragPtr BigTextFontMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t BigTextFontPlacing(Document& document, const ToolButton& button, Point localPoint);

void ShapeSizeDraw(DrawContext& context, const ToolButton& button);
void ShapeSizeMyDraw(DrawContext& context, const ToolButton& button, bool pressed);
DragPtr ShapeSizeMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t ShapeSizePlacing(Document& document, const ToolButton& button, Point localPoint);

void RuleModeDraw(DrawContext& context, const ToolButton& button);
void RuleModeMyDraw(DrawContext& context, const ToolButton& button, bool pressed);
DragPtr RuleModeMouse(Document& document, ToolButton& button, const DragSample& press);
uint32_t RuleModePlacing(Document& document, const ToolButton& button, Point localPoint);

// Opens the font chooser behind the Big Text Font button (from a held press on the font name).
// However the user answers, the button gets repainted and the floating page rebuilt.
void BigTextFontDialog(Document& document, int left, int right);
// Shown when the dialog's face name does not fit `bigTextFont`: %1 the chosen face, %2 the kept.
constexpr int faceTooLongMessage = 421;
