/*
 * Paints a colour over the whole button in place of its normal look; setting a colour only
 * schedules the repaint.
 */
#include "app/dialogs/colour_swatch.h"

#include <QPainter>

ColourSwatch::ColourSwatch(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(fontMetrics().height());
}

void ColourSwatch::SetColour(const QColor& newColour) {
    colour = newColour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, colour);
    painter.setPen(Qt::black);
    // The one-pixel outline reaches one pixel beyond the rectangle's size, hence the -1 (and the
    // -3 below).
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // A dotted inner frame, so the keyboard user sees where the focus is.
        painter.setPen(QPen(colour.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DotLine));
        painter.drawRect(area.adjusted(2, 2, -3, -3));
    }
}
