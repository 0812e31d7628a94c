#pragma once

#include <optional>
#include <string>

// The font chooser port: the platform's font dialog, as the Big Text Font button uses it. The
// application implements it with its font dialog, owned by the document window; tests use a
// double. Face names are UTF-8, as in the font catalogue.

// A font as the dialog shows and returns it. `pointSize` is in points.
struct FontChoice {
    std::string face;
    int pointSize = 12;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The smallest and largest point size the dialog may return.
constexpr int fontChoiceMinSize = 4;
constexpr int fontChoiceMaxSize = 127;

class FontChooserPort {
public:
    virtual ~FontChooserPort() = default;
    // Opens the dialog on `initial`, offering only installed fonts at sizes 4 to 127 points.
    // Returns the confirmed choice, or nothing when the user cancels. Modal: returns only when
    // the dialog has closed.
    virtual std::optional<FontChoice> Choose(const FontChoice& initial) = 0;
};

// The port in use; the application installs its implementation at start, tests a double.
// With none installed, every dialog counts as cancelled.
FontChooserPort* FontChooser();
void SetFontChooserPort(FontChooserPort* port);
