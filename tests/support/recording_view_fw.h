#pragma once

#include "recording_view.h"

#include <cstdint>
#include <string>
#include <vector>

// The view double with the rest of the port: scrolled pixels, scroll bars, pointer shape,
// clock and modifier keys. With `log` set, invalidations, scrolls and updates are also written
// there as text, so a test can put them in order with other events (a tool hiding its feedback
// before a scroll).
class RecordingWindowView : public RecordingView {
public:
    struct Scrolled {
        Rect area;
        int dx;
        int dy;
        friend bool operator==(const Scrolled&, const Scrolled&) = default;
    };

    void Invalidate(const Rect& area) override {
        RecordingView::Invalidate(area);
        Log("invalidate " + std::to_string(area.left) + "," + std::to_string(area.top) + "," +
            std::to_string(area.right) + "," + std::to_string(area.bottom));
    }
    void UpdateNow() override {
        RecordingView::UpdateNow();
        Log("update");
    }
    void ScrollPixels(const Rect& area, int dx, int dy) override {
        scrolled.push_back({area, dx, dy});
        Log("scroll " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void SetScrollRange(ScrollBar bar, int maximum) override {
        (bar == ScrollBar::horizontal ? horizontalRange : verticalRange) = maximum;
    }
    void SetScrollPosition(ScrollBar bar, int position) override {
        (bar == ScrollBar::horizontal ? horizontalPosition : verticalPosition) = position;
    }
    bool SetPointer(uint32_t cursorKind) override {
        if (!pointerAvailable) return false;
        pointer = static_cast<int>(cursorKind);
        ++pointerSets;
        return true;
    }
    uint32_t Ticks() const override { return ticks; }
    bool ShiftDown() const override { return shift; }
    bool ControlDown() const override { return control; }

    std::vector<std::string>* log = nullptr;
    std::vector<Scrolled> scrolled;
    int horizontalRange = -1;
    int verticalRange = -1;
    int horizontalPosition = -1;
    int verticalPosition = -1;
    int pointer = -1;
    int pointerSets = 0;
    bool pointerAvailable = true;
    uint32_t ticks = 0;
    bool shift = false;
    bool control = false;

private:
    void Log(const std::string& line) {
        if (log) log->push_back(line);
    }
};
