/*
 * Runs Qt's font dialog modally from a starting choice and returns what the user picked, or
 * nothing on cancel. Sizes are clamped both on the way in and on the way out.
 */
#include "app/ports/qt_font_chooser.h"

#include "app/ports/qt_text.h"

#include <QFont>
#include <QFontDialog>
#include <QString>

#include <algorithm>
#include <cmath>

std::optional<FontChoice> QtFontChooser::Choose(const FontChoice& initial) {
    QFont start(FromUtf8(initial.face));
    start.setPointSize(std::clamp(initial.pointSize, fontChoiceMinSize, fontChoiceMaxSize));
    start.setBold(initial.bold);
    start.setItalic(initial.italic);
    start.setUnderline(false);
    start.setStrikeOut(false);

    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, owner);
    if (!ok) return std::nullopt;

    // The dialog has no size limits of its own.
    int points = chosen.pointSize();
    // Qt gives -1 for a font sized in pixels, which the clamp below raises to the smallest size.
    if (points <= 0) points = static_cast<int>(std::lround(chosen.pointSizeF()));
    return FontChoice{ToUtf8(chosen.family()),
                      std::clamp(points, fontChoiceMinSize, fontChoiceMaxSize), chosen.bold(),
                      chosen.italic()};
}
