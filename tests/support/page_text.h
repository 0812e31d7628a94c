#pragma once

#include "page/page.h"

#include <string>
#include <vector>

// Plain-text page fixtures: one string per row; '.' stands for an empty cell (0).
Page PageFromRows(const std::vector<std::string>& rows);
// The rows of a page, with empty cells shown as '.'.
std::vector<std::string> PageRows(const Page& page);
// A printable picture of a page for failure messages.
std::string PagePicture(const Page& page);
