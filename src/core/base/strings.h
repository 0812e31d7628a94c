#pragma once

// Text of string-table entry `number` (help titles and details, messages, tips); "" if none.
const char* StringText(int number);
