// The program's string table: help titles and details, messages, tips.
#include "base/strings.h"

#include <algorithm>
#include <iterator>

namespace {
// One row of the table: a lookup key and its text. It is a plain aggregate of an int and a
// pointer, so the whole table can be a compile-time constant. No code has to run at start-up to
// fill it, and a lookup already works while static objects are still being constructed.
struct StringEntry {
    // The key callers pass to StringText, and the value the table is sorted by. Callers know a
    // text only by this number, so renumbering an entry means changing every place that asks for
    // it. The numbers have gaps: 25 is followed by 101, and 214 by 216.
    int number;
    // Points to a string literal, which lives as long as the program, so the entry owns nothing
    // and nothing is ever freed. The characters are plain ASCII and therefore also valid as the
    // UTF-8 that the messages port expects.
    const char* text;
};

// Entries must stay in strictly ascending order of number, because StringText finds them by binary
// search. An entry put out of order can make itself or others impossible to find, with no error
// from the compiler, and of two entries with the same number only the first would be returned.
// Long texts are split into adjacent literals which the compiler joins without adding anything, so
// the space between two words has to stand inside one of the pieces, as at the end of the first
// piece of 106. Limits quoted in the texts, such as the 500 columns and 16000 rows in 402, are
// plain characters and do not follow a constant changed elsewhere.
constexpr StringEntry stringTable[] = {
    {1, "Select Tool"},
    {2, "Use to move, cut, copy, paste and duplicate rectangular regions of text."},
    {3, "Picture Selection"},
    {4, "Table Selection"},
    {5, "Text Tool"},
    {6, "Use to place simple text anywhere on the document."},
    {7, "Big Text Tool"},
    {8, "Use to create 'enlarged' text using the font, size and style specified."},
    {9, "Pencil Tool"},
    {10, "Use to draw individual characters and freeform shapes."},
    {11, "Rubber Tool"},
    {12, "Use to erase characters."},
    {13, "Bucket Tool"},
    {14, "Use to fill any contiguous or outlined area with a character."},
    {15, "Line Tool"},
    {16, "Use to draw lines."},
    {17, "Circle Tool"},
    {18, "Use to draw ovals or circles."},
    {19, "Rectangle Tool"},
    {20, "Use to draw rectangles or squares."},
    {21, "Sample Tool"},
    {22, "Send Email"},
    {23, "Click to copy the selection or entire document into a new Email message"},
    {24, "Active Help"},
    {25, "This area shows help for the current mode or mouse position"},
    {101, "Plain"},
    {102, "Bold"},
    {103, "Italic"},
    {104, "Bd It"},
    {105, "Transparency"},
    {106, "Selections are transparent, where blank spaces let the design underneath show through. "
          "Click to make selections opaque."},
    {107, "Selections are opaque, where the design underneath does not show through. Click to make "
          "selections transparent."},
    {108, "Character"},
    {109, "Automatic. Click to toggle to manual, or type the character to use."},
    {110, "Manual. Type the character to use or click to toggle to automatic."},
    {111, "Type a character to use it for drawing."},
    {112, "Justification"},
    {113, "Click and drag sideways to select the text justification setting."},
    {114, "Big Text Font"},
    {115, "Click and drag sideways to select the font used to create Big Text. Hold the mouse down "
          "for a dialog box."},
    {116, "Big Text Size"},
    {117, "Click and drag sideways to adjust the size used to create Big Text."},
    {118, "Big Text Style"},
    {119, "Click and drag horizontally and vertically to set the bold and italic setting used to "
          "create Big Text."},
    {120, "Picture Scaling"},
    {121, "Direct. Picture pixels will be directly mapped to characters. This is accurate, but "
          "causes elongation."},
    {122, "Proportional. Pictures will have their proportions maintained. This produces more "
          "natural results, but is less accurate."},
    {123, "Free. Pictures may be independently scaled in both directions."},
    {124, "Shape and Size"},
    {125, "Click and drag horizontally and vertically to set the shape and size setting used for "
          "this tool."},
    {126, "Size"},
    {127, "Click and drag horizontally to set the pen size setting used for this tool."},
    {128, "Compounds"},
    {129, "On. Compound characters are used where possible. Click to always overwrite."},
    {130, "Off. Characters always overwrite. Click to use compound characters where possible."},
    {131, "Table Ruling"},
    {132, "Click and drag horizontally and vertically to set how table rows and columns should be "
          "ruled."},
    {133, "Picture Detail"},
    {134, "Tone. Each character stands for the darkness of its cell. Click to dither."},
    {135, "Dither. Each cell's error in darkness is carried over to its neighbours, so that areas "
          "keep their shade. Click to follow shapes."},
    {136, "Shapes. Each cell takes the character whose drawn shape best follows the picture "
          "inside it. Click for tone."},
    {137, "Picture Invert"},
    {138, "Normal. Dark parts of the picture are drawn with dark characters. Click to invert, for "
          "light characters on a dark background."},
    {139, "Inverted. Dark parts of the picture are drawn with light characters, for light "
          "characters on a dark background. Click for normal."},
    {140, "Picture Levels"},
    {141, "Click and drag horizontally to set the brightness of the picture, and vertically to "
          "set its contrast."},
    {142, "Picture Gamma"},
    {143, "Click and drag horizontally to lighten or darken the middle grays of the picture."},
    {201, "Click and drag, or use the arrow keys to move. Control-Drag to copy."},
    {202,
     "Click and drag to select a new rectangular area. Use the Control key to remove blank space."},
    {203, "Click and drag to change the width of this table column."},
    {204, "Click and drag horizontally to change the justification of this table column."},
    {205,
     "Click and drag, or use the arrow keys to move the text. You can also type to enter text."},
    {206, "Click and drag to create a new text baseline."},
    {207, "Click and drag to create a new text baseline. You can also type to enter text into the "
          "current text rectangle."},
    {208, "Click and drag to move the edge of the text rectangle. You can also type to enter text "
          "into the current text rectangle."},
    {209, "Click to draw individual characters. Type a character to use it for drawing. Press "
          "delete to use automatic characters."},
    {210, "Click to erase characters."},
    {211, "Click to fill area. Type a character to use it for filling."},
    {212, "Click and drag to draw a line. Type a character to use it for drawing. Press delete to "
          "use automatic characters."},
    {213, "Click and drag to draw a circle. Type a character to use it for drawing. Press delete "
          "to use automatic characters."},
    {214, "Click and drag to draw a rectangle. Type a character to use it for drawing. Press "
          "delete to use automatic characters."},
    {216, "Click and drag to resize the picture rectangle."},
    {301, "Columns Ruler"},
    {302, "Click and drag horizontally to change the scaling."},
    {303, "Rows Ruler"},
    {304, "Click and drag vertically to change the scaling."},
    {401, "Only ordinary ASCII characters (values 32 to 127) are allowed. This is because Email "
          "messages must travel through many different types of computers to arrive at their "
          "destination."},
    {402, "The number of columns must be between 1 and 500, and the number of rows between 1 and "
          "16000."},
    {403, "There must be at least 2 different characters available for pictures."},
    {404, "The Typloom preferences are from a later version than this version of Typloom. Some "
          "settings may be lost."},
    {405, "There is a problem using MAPI on your system, probably due to absence of the MAPI32.DLL "
          "file or a client supporting simple MAPI. Please copy and paste your drawing manually."},
    {406, "Currently, Typloom files cannot be double-clicked in the Explorer or have their icon "
          "displayed. This is because you have just installed or moved Typloom.\r\nWould you like "
          "to configure the Windows registry for them?"},
    {420, "The drawing reached past row 32767, the last row a page can have. The part below it "
          "did not fit and was left out."},
    {421, "The font \"%1\" cannot be used for Big Text: its name is longer than 31 bytes. The "
          "Big Text font stays \"%2\"; the size and style you chose are used."},
    {430,
     "This picture cannot be converted. Its data is damaged, or it is in a form Typloom cannot "
     "read."},
    {431, "This table is too large to convert. A table may have at most 32767 columns and 32767 "
          "rows, and its drawing at most 32767 cells across and down."},
    {432, "This picture is too large to convert."},
    {501, "To ensure your eMail can be clearly read on all systems, use 74 columns or less."},
    {601, "Version 1.41\r\nby Orvane\r\nBuilt with Qt for Linux desktops"},
    {608,
     "Your default web browser could not be launched. Please open this URL manually :\r\n\r\n"},
    {700, "Click Orvane to view the Orvane Web page."},
    {701, "Paste in a picture to convert to ASCII."},
    {702, "Full Help is available from the Help menu or by clicking Help."},
    {703, "Paste in a table to convert to ASCII."},
    {704, "Select some text, and Explode it for a spaced-out effect."},
    {705, "Typloom opens and automatically wraps any text files."},
    {706, "See the Orvane Web page for a menu of character art."},
    {707, "The scaling on the rulers can be changed by dragging in them."},
    {708, "Adjust the left or right edge of text rectangles by dragging."},
    {709, "Type a character in the Big Text Tool to use it for Big Text."},
    {710, "Use the line tool to easily make tables for Email."},
    {711, "See the Orvane Web page for character clip art."},
    {712, "Hold down Control in many Tools to pick up a Draw Character."},
    {713, "Hold down Shift in the Pencil or Rubber Tools to toggle."},
    {714, "Check out the Orvane Web page for updates and info."},
    {715, "You can resize pictures you're converting to text."},
    {716, "Hold down Shift in the Line Tool to draw constrained lines."},
    {717, "Hold down Control when making a selection to auto-shrink it."},
    {718, "Hold down the mouse when selecting a Big Text font for a menu."},
    {719, "Drag in the centre of a table column to change its justification."},
    {720, "Visit the Orvane Web page for more."},
};
} // namespace

// Finds a text by binary search, so a lookup among these 122 entries takes about seven
// comparisons. The result is never null: a number that is not in the table gives an empty string,
// and since no entry has an empty text, an empty result means exactly that. The text comes back as
// it is stored, so the "%1" and "%2" in 421 are still to be filled in by whoever shows it, and
// "\r\n" line breaks are kept. The pointer stays valid for the whole run and must not be freed or
// written through.
const char* StringText(int number) {
    // Gives the first entry whose number is not less than the one asked for, which is the match if
    // there is one and otherwise the next higher entry. The comparison takes the entry first and
    // the plain int second, the order in which lower_bound passes them; upper_bound passes them
    // the other way round, so this lambda would not fit it.
    auto it = std::lower_bound(std::begin(stringTable), std::end(stringTable), number,
                               [](const StringEntry& e, int n) { return e.number < n; });
    // Both tests are needed, and in this order. Asking for 721 runs past the last entry, 720, and
    // yields the end, which must not be dereferenced; the first test stops there. Asking for 215
    // lands on 216, a real entry but the wrong one, which the second test rejects. Zero and
    // negative numbers land on entry 1 and are rejected the same way.
    if (it == std::end(stringTable) || it->number != number) return "";
    // Here the entry's number equals the one asked for: 216 gives the help about resizing the
    // picture rectangle. Only the pointer is handed out, so nothing is copied or allocated and
    // repeated lookups cost no memory.
    return it->text;
}
