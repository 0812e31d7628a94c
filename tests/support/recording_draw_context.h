/*
 * Turns painting into text that a test can compare: drawing calls are appended to one list in the
 * order made, with points, rectangles and colours spelled out by the Name overloads. Painting code
 * asks System for a colour and hands it back to a drawing call, where it is matched against the
 * same constants to print a word. Asking for a colour or a text width leaves no entry. The list is
 * not cleared here, so a second paint adds to the first.
 */
#pragma once

#include "ports/draw_context.h"

#include <string>
#include <vector>

// A drawing double: records every call as a line of text ("fill 0,3,32,35 face",
// "line 3,3-3,34 light", "icon 128 3,3", "text 4,40 'Select Tool' MS Sans Serif/12/700").
// System colours come back as distinct made-up values so that a test can tell them apart.
// Text is 6 pixels per byte, whatever the font.
class RecordingDrawContext final : public DrawContext {
public:
    // These must differ from each other and from black and white: Name tests them in turn, and
    // equal values would both print as the first match.
    static constexpr Colour face{1, 1, 1, 0};
    static constexpr Colour light{2, 2, 2, 0};
    static constexpr Colour dark{3, 3, 3, 0};
    static constexpr Colour frame{4, 4, 4, 0};
    static constexpr Colour gray{5, 5, 5, 0};

    Colour System(SystemColour colour) const override {
        switch (colour) {
        case SystemColour::buttonFace:
            return face;
        case SystemColour::buttonHighlight:
            return light;
        case SystemColour::buttonShadow:
            return dark;
        case SystemColour::windowFrame:
            return frame;
        case SystemColour::grayText:
            return gray;
        // Plain black, so it is recorded as "black", just like a literal black.
        case SystemColour::buttonText:
            return Colour{0, 0, 0, 0};
        }
        return face;
    }
    void FillRect(const Rect& area, Colour colour) override {
        calls.push_back("fill " + Name(area) + " " + Name(colour));
    }
    void FrameRect(const Rect& area, Colour colour) override {
        calls.push_back("frame " + Name(area) + " " + Name(colour));
    }
    void Line(Point from, Point to, Colour colour) override {
        calls.push_back("line " + Name(from) + "-" + Name(to) + " " + Name(colour));
    }
    void FillEllipse(const Rect& area, Colour colour) override {
        calls.push_back("ellipse " + Name(area) + " " + Name(colour));
    }
    bool DrawIcon(int iconID, int x, int y) override {
        // A refused icon returns before the push, so it leaves no line.
        for (int missing : missingIcons)
            if (missing == iconID) return false;
        calls.push_back("icon " + std::to_string(iconID) + " " + Name(Point{x, y}));
        return true;
    }
    int DrawText(int x, int y, const std::string& text, const FontSpec& font,
                 Colour colour) override {
        calls.push_back("text " + Name(Point{x, y}) + " '" + text + "' " + font.face + "/" +
                        std::to_string(font.height) + "/" + std::to_string(font.weight) + " " +
                        Name(colour));
        // The x just past the text: 'Select Tool' is 11 bytes, so drawn at x 4 it returns 4 + 66 =
        // 70.
        return x + TextWidth(text, font);
    }
    int TextWidth(const std::string& text, const FontSpec&) const override {
        return 6 * static_cast<int>(text.size());
    }

    // The calls that start with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start; an empty prefix returns
        // the whole list.
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    std::vector<std::string> calls;
    std::vector<int> missingIcons;

private:
    static std::string Name(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    // The last two numbers are the right and bottom edges, not a width and height.
    static std::string Name(const Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    static std::string Name(Colour c) {
        if (c == face) return "face";
        if (c == light) return "light";
        if (c == dark) return "dark";
        if (c == frame) return "frame";
        if (c == gray) return "gray";
        if (c == Colour{0, 0, 0, 0}) return "black";
        if (c == Colour{255, 255, 255, 0}) return "white";
        // The fourth component is not printed.
        return std::to_string(c.red) + "/" + std::to_string(c.green) + "/" + std::to_string(c.blue);
    }
};
