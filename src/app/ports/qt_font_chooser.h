#pragma once

#include "ports/font_chooser_port.h"

class QWidget;

// The font chooser on QFontDialog, owned by the document window.
class QtFontChooser final : public FontChooserPort {
public:
    explicit QtFontChooser(QWidget* owner = nullptr) : owner(owner) {}
    void SetOwner(QWidget* window) { owner = window; }

    std::optional<FontChoice> Choose(const FontChoice& initial) override;

private:
    QWidget* owner;
};
