#pragma once

#include <QRect>
#include <QTransform>

class QPainter;

// The window's layout is in whole logical pixels; at a fractional scale (125 %, 150 %) a
// logical pixel edge falls between device pixels. To draw crisp and without seams, every
// logical edge is placed on one device pixel edge by one rule: a device pixel belongs to the
// logical area that holds its top-left corner. The pointer follows the same rule (PointerPixel
// below), so the cell drawn under the pointer is the cell the pointer acts on.
class DeviceGrid {
public:
    // Scale 1, origin 0: logical and device pixels are one.
    DeviceGrid() = default;
    // The grid of what `painter` draws on now, from its logical coordinates.
    explicit DeviceGrid(const QPainter& painter);

    // The device pixel edge of logical edge x (or y), in the painter's device coordinates.
    int X(int x) const;
    int Y(int y) const;
    // The device pixels of the half-open logical area [left, right) x [top, bottom).
    QRect Area(int left, int top, int right, int bottom) const;
    double Scale() const { return scale; }
    bool Whole() const { return whole; }

private:
    double scale = 1.0;
    double originX = 0.0;
    double originY = 0.0;
    bool whole = true; // the scale is 1 and the origin whole: nothing to map
};

// While it lives, `painter` draws in device pixels (what DeviceGrid maps to); then it draws in
// logical pixels again, as it did before.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    const DeviceGrid& Grid() const { return grid; }
    // Back to logical pixels for a while (text is placed in them; its glyphs are still drawn at
    // the device's resolution), and to device pixels again.
    void Logical();
    void Device();

private:
    QPainter& painter;
    QTransform logical;
    QTransform device;
    DeviceGrid grid;
};

// The logical pixel a pointer position (logical, fractional at a fractional scale) lies in:
// rounded down, so that the device pixel under the pointer and the logical pixel agree.
int PointerPixel(double logical);
