/*
 * Centres a window on the primary screen, unless the platform's name shows that windows cannot be
 * placed.
 */
#include "app/ports/window_placing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

bool CanPlaceWindows() {
    // Only the beginning is compared, so `wayland-egl` counts too.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void CentreOnWorkArea(QWidget& window, QSize size) {
    if (!CanPlaceWindows()) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.x() + (area.width() - size.width()) / 2,
                    area.y() + (area.height() - size.height()) / 2);
    }
}
