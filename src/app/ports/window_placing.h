#pragma once

#include <QSize>

class QWidget;

// Where the program may place its own windows. A Wayland client cannot: the compositor puts
// every window where it sees fit, and a position asked for is ignored.
bool CanPlaceWindows();

// Moves `window` (whose frame is `size`) to the middle of the primary screen's work area,
// where windows can be placed; on Wayland leaves the placing to the compositor.
void CentreOnWorkArea(QWidget& window, QSize size);
