/*
 * Stands in for a window's view, so a test can check what was asked to be repainted.
 */
#pragma once

#include "ports/view.h"

#include <vector>

// A view double: records every invalidated rectangle and every immediate update.
class RecordingView : public ViewPort {
public:
    void Invalidate(const Rect& area) override { invalidated.push_back(area); }
    void UpdateNow() override { ++updates; }
    int ClientWidth() const override { return clientWidth; }
    int ClientHeight() const override { return clientHeight; }

    // Forgets what was recorded but keeps the client size, so a test can check only later calls.
    void Clear() {
        invalidated.clear();
        updates = 0;
    }

    std::vector<Rect> invalidated;
    int updates = 0;
    int clientWidth = 640;
    int clientHeight = 480;
};
