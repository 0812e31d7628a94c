#include "app/ports/device_pixels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Far below the finest step a logical edge can fall on between device pixels (a fifth of a
// pixel at 125 %), and above the rounding of floating point and of Wayland's 1/256 positions.
constexpr double slack = 1.0 / 64;

int Edge(int logical, double scale, double origin) {
    return static_cast<int>(std::ceil(logical * scale + origin - slack));
}
} // namespace

DeviceGrid::DeviceGrid(const QPainter& painter) {
    const QTransform device = painter.deviceTransform();
    scale = device.m11() > 0 ? device.m11() : 1.0;
    originX = device.dx();
    originY = device.dy();
    whole = std::abs(scale - 1.0) < 1e-9 && originX == std::round(originX) &&
            originY == std::round(originY);
}

int DeviceGrid::X(int x) const {
    return Edge(x, scale, originX);
}

int DeviceGrid::Y(int y) const {
    return Edge(y, scale, originY);
}

QRect DeviceGrid::Area(int left, int top, int right, int bottom) const {
    const int x0 = X(left), y0 = Y(top);
    return QRect(x0, y0, X(right) - x0, Y(bottom) - y0);
}

DevicePixels::DevicePixels(QPainter& painter)
    : painter(painter), logical(painter.worldTransform()), grid(painter) {
    // The world transform that, followed by what the painter adds below it (the widget's
    // offset in its window, the device pixel ratio), leaves device pixels.
    device = painter.deviceTransform().inverted() * logical;
    painter.setWorldTransform(device);
}

DevicePixels::~DevicePixels() {
    painter.setWorldTransform(logical);
}

void DevicePixels::Logical() {
    painter.setWorldTransform(logical);
}

void DevicePixels::Device() {
    painter.setWorldTransform(device);
}

int PointerPixel(double logical) {
    return static_cast<int>(std::floor(logical + slack));
}
