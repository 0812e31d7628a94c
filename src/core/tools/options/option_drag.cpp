// The option buttons set by dragging across them: Justification, Big Text Font, Shape Size and
// Rule Mode. The press shows the button pressed; every change of the datum is stored at once
// and the face repainted, so the preferences always say what the button shows.
#include "tools/options/option_drag.h"
#include "base/messages.h"
#include "base/strings.h"
#include "document/document.h"
#include "ports/font_chooser_port.h"
#include "ports/view.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"
#include "tools/framework/tool.h"
#include "tools/options/option_buttons.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Longer than this without the font changing, a press on the font name asks for the dialog.
constexpr int32_t fontDialogDelay = 500;

class JustificationDrag final : public OptionDrag {
public:
    JustificationDrag(Document& document, const ToolButton& button, const DragSample& press,
                      const JustParams& params)
        : OptionDrag(document, button, press), params_(params), atPress_(*params.justPointer) {}

    void Step(Document& document, const DragSample& sample) override {
        const int wanted = DeltaX(sample) / 16 + atPress_;
        const int16_t value = static_cast<int16_t>(std::clamp(wanted, 0, params_.maxJustify));
        if (value == *params_.justPointer) return;
        *params_.justPointer = value;
        Repaint(document);
    }

    void Finish(Document& document, const DragSample&) override {
        Release(document);
        ToolRecalculate();
    }

private:
    const JustParams params_;
    const int atPress_;
};

class ShapeSizeDrag final : public OptionDrag {
public:
    ShapeSizeDrag(Document& document, const ToolButton& button, const DragSample& press,
                  uint16_t& param)
        : OptionDrag(document, button, press), param_(param), size_(param & penSizeMask),
          round_(param & penRound), offer_(param & penOffersShape) {}

    void Step(Document& document, const DragSample& sample) override {
        const int size = std::clamp(DeltaX(sample) / 8 + size_, 1, 12);
        uint16_t value = static_cast<uint16_t>(round_ | size | offer_);
        if (offer_) {
            const int dy = DeltaY(sample);
            if (-dy > 16)
                value |= penRound;
            else if (dy > 16)
                value &= static_cast<uint16_t>(~penRound);
        }
        if (value == param_) return;
        param_ = value;
        Repaint(document);
    }

    // The tools of this button keep no floating page to rebuild.
    void Finish(Document& document, const DragSample&) override { Release(document); }

private:
    uint16_t& param_;
    const int size_;
    const uint16_t round_;
    const uint16_t offer_;
};

class RuleModeDrag final : public OptionDrag {
public:
    RuleModeDrag(Document& document, const ToolButton& button, const DragSample& press)
        : OptionDrag(document, button, press), hori_(preferences.horiRuleMode),
          vert_(preferences.vertRuleMode) {}

    void Step(Document& document, const DragSample& sample) override {
        const uint8_t hori = static_cast<uint8_t>(std::clamp(DeltaX(sample) / 8 + hori_, 0, 3));
        const uint8_t vert = static_cast<uint8_t>(std::clamp(DeltaY(sample) / 8 + vert_, 0, 3));
        if (hori == preferences.horiRuleMode && vert == preferences.vertRuleMode) return;
        preferences.horiRuleMode = hori;
        preferences.vertRuleMode = vert;
        Repaint(document);
    }

    void Finish(Document& document, const DragSample&) override {
        Release(document);
        ToolRecalculate();
    }

private:
    const int hori_;
    const int vert_;
};

// Position of the Big Text font in the catalogue, or 0 when it is not there.
int BigTextFontIndex() {
    EnsureFontNames();
    for (int i = 0; i < numFonts; ++i) {
        if (FontNameCompare(fontData[i].name.data(), preferences.bigTextFont.data()) == 0) return i;
    }
    return 0;
}

// The top of the Big Text Font button: the font, stepping through the catalogue.
class BigTextFontNameDrag final : public OptionDrag {
public:
    BigTextFontNameDrag(Document& document, const ToolButton& button, const DragSample& press)
        : OptionDrag(document, button, press), atPress_(BigTextFontIndex()), index_(atPress_) {}

    void Step(Document& document, const DragSample& sample) override {
        if (ended_) return;
        if (numFonts > 0) {
            const int index = std::clamp(DeltaX(sample) / 8 + atPress_, 0, numFonts - 1);
            if (index != index_) {
                index_ = index;
                everChanged_ = true;
                preferences.bigTextFont = fontData[index].name;
                Repaint(document);
            }
        }
        if (everChanged_ || static_cast<int32_t>(sample.ticks - press_.ticks) <= fontDialogDelay)
            return;
        // The press ends here and the dialog takes over. The canvas may drop this drag while
        // the dialog runs, so nothing of it is touched after the dialog.
        ended_ = true;
        Release(document);
        BigTextFontDialog(document, button_.left, button_.right);
    }

    void Finish(Document& document, const DragSample&) override {
        if (ended_) return;
        Release(document);
        if (index_ != atPress_) ToolRecalculate();
    }

private:
    const int atPress_;
    int index_;
    // Once the font has changed, even back to the first one, the dialog is not offered.
    bool everChanged_ = false;
    bool ended_ = false;
};

// The lower left of the Big Text Font button: the size.
class BigTextSizeDrag final : public OptionDrag {
public:
    BigTextSizeDrag(Document& document, const ToolButton& button, const DragSample& press)
        : OptionDrag(document, button, press), atPress_(preferences.bigTextSize) {}

    void Step(Document& document, const DragSample& sample) override {
        const int32_t size =
            std::clamp(DeltaX(sample) / 4 + atPress_, fontChoiceMinSize, fontChoiceMaxSize);
        if (size == preferences.bigTextSize) return;
        preferences.bigTextSize = size;
        Repaint(document);
    }

    void Finish(Document& document, const DragSample&) override {
        Release(document);
        if (preferences.bigTextSize != atPress_) ToolRecalculate();
    }

private:
    const int32_t atPress_;
};

// The lower right of the Big Text Font button: bold across, italic down.
class BigTextStyleDrag final : public OptionDrag {
public:
    BigTextStyleDrag(Document& document, const ToolButton& button, const DragSample& press)
        : OptionDrag(document, button, press), atPress_(StoredStyle()), style_(atPress_) {}

    void Step(Document& document, const DragSample& sample) override {
        const int dx = DeltaX(sample);
        const int dy = DeltaY(sample);
        if (dx > 8) style_ |= bold;
        if (dx < -8) style_ &= ~bold;
        if (dy > 8) style_ |= italic;
        if (dy < -8) style_ &= ~italic;
        if (style_ == StoredStyle()) return;
        preferences.bigTextBold = (style_ & bold) ? 1 : 0;
        preferences.bigTextItalic = (style_ & italic) ? 1 : 0;
        Repaint(document);
    }

    void Finish(Document& document, const DragSample&) override {
        Release(document);
        if (style_ != atPress_) ToolRecalculate();
    }

private:
    static constexpr int bold = 2;
    static constexpr int italic = 1;
    static int StoredStyle() {
        return (preferences.bigTextBold ? bold : 0) | (preferences.bigTextItalic ? italic : 0);
    }

    const int atPress_;
    int style_;
};
} // namespace

DragPtr JustificationMouse(Document& document, ToolButton& button, const DragSample& press) {
    const JustParams* params = static_cast<const JustParams*>(button.pointer);
    if (!params || !params->justPointer) return nullptr;
    return std::make_unique<JustificationDrag>(document, button, press, *params);
}

DragPtr BigTextFontMouse(Document& document, ToolButton& button, const DragSample& press) {
    if (press.point.y < optionLowerTop)
        return std::make_unique<BigTextFontNameDrag>(document, button, press);
    if (press.point.x < OptionMiddle(button))
        return std::make_unique<BigTextSizeDrag>(document, button, press);
    return std::make_unique<BigTextStyleDrag>(document, button, press);
}

DragPtr ShapeSizeMouse(Document& document, ToolButton& button, const DragSample& press) {
    uint16_t* param = static_cast<uint16_t*>(button.pointer);
    if (!param) return nullptr;
    return std::make_unique<ShapeSizeDrag>(document, button, press, *param);
}

DragPtr RuleModeMouse(Document& document, ToolButton& button, const DragSample& press) {
    return std::make_unique<RuleModeDrag>(document, button, press);
}

namespace {
// String 421 with the chosen face and the one kept in its place.
std::string FaceTooLongText(const std::string& chosen, const std::string& kept) {
    const std::string form = StringText(faceTooLongMessage);
    std::string text;
    for (size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '%' && i + 1 < form.size() && (form[i + 1] == '1' || form[i + 1] == '2')) {
            text += form[++i] == '1' ? chosen : kept;
            continue;
        }
        text += form[i];
    }
    return text;
}
} // namespace

void BigTextFontDialog(Document& document, int left, int right) {
    if (FontChooserPort* chooser = FontChooser()) {
        const FontChoice initial{
            std::string(preferences.bigTextFont.data(),
                        strnlen(preferences.bigTextFont.data(), preferences.bigTextFont.size())),
            preferences.bigTextSize, preferences.bigTextBold != 0, preferences.bigTextItalic != 0};
        if (const std::optional<FontChoice> chosen = chooser->Choose(initial)) {
            // A cut name would choose some other font: one that does not fit keeps the old,
            // and the user is told why the face stayed while the size and style changed.
            if (!chosen->face.empty() && chosen->face.size() < preferences.bigTextFont.size()) {
                preferences.bigTextFont.fill(0);
                std::memcpy(preferences.bigTextFont.data(), chosen->face.data(),
                            chosen->face.size());
            } else if (!chosen->face.empty()) {
                ShowAlert(AlertIcon::warning, FaceTooLongText(chosen->face, initial.face));
            }
            preferences.bigTextSize =
                std::clamp(chosen->pointSize, fontChoiceMinSize, fontChoiceMaxSize);
            preferences.bigTextBold = chosen->bold ? 1 : 0;
            preferences.bigTextItalic = chosen->italic ? 1 : 0;
        }
    }
    ToolInvalRect(document, left, right);
    ToolRecalculate();
}
