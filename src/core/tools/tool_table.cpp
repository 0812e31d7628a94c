// The nine tools. Each tool fills its own line with its procedures as it is written.
#include "tools/bucket/tool_bucket.h"
#include "tools/framework/tool.h"
#include "tools/freehand/tool_pencil.h"
#include "tools/freehand/tool_rubber.h"
#include "tools/select/tool_select.h"
#include "tools/shapes/tool_circle.h"
#include "tools/shapes/tool_line.h"
#include "tools/shapes/tool_rectangle.h"
#include "tools/text/tool_big_text.h"
#include "tools/text/tool_text.h"

// clang-format off
const Tool tools[numTools] = {
    // left, icon, title, detail, temp, idle, key, mouse, active, buttons, recalc, placing
    {3,   iconSelect, 1,  2,  SelectTemp, SelectIdle, SelectKey, SelectMouse, SelectActive, SelectButtons, SelectRecalc, SelectPlacing}, // Select
    {39,  iconText, 5,  6,  SelectTemp, SelectIdle, TextKey, TextMouse, TextActive, TextButtons, TextRecalc, TextPlacing}, // Text
    {72,  iconBigText, 7,  8,  SelectTemp, SelectIdle, BigTextKey, TextMouse, TextActive, BigTextButtons, BigTextRecalc, TextPlacing}, // Big Text
    {108, iconPencil, 9,  10, nullptr, nullptr, PencilKey, PencilMouse, nullptr, PencilButtons, nullptr, PencilPlacing}, // Pencil
    {141, iconRubber, 11, 12, nullptr, nullptr, RubberKey, RubberMouse, nullptr, RubberButtons, nullptr, RubberPlacing}, // Rubber
    {174, iconBucket, 13, 14, nullptr, nullptr, BucketKey, BucketMouse, nullptr, BucketButtons, nullptr, BucketPlacing}, // Bucket
    {210, iconLine, 15, 16, nullptr, nullptr, LineKey, LineMouse, nullptr, LineButtons, nullptr, LinePlacing}, // Line
    {243, iconCircle, 17, 18, nullptr, nullptr, CircleKey, CircleMouse, nullptr, CircleButtons, nullptr, CirclePlacing}, // Circle
    {276, iconRectangle, 19, 20, nullptr, nullptr, RectangleKey, RectangleMouse, nullptr, RectangleButtons, nullptr, RectanglePlacing}, // Rectangle
};
// clang-format on
