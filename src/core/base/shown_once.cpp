#include "base/shown_once.h"

#include <algorithm>
#include <vector>

namespace {
// Made before the first memory registers, so it outlives them all.
std::vector<ShownOnce*>& Memories() {
    static std::vector<ShownOnce*> memories;
    return memories;
}
} // namespace

ShownOnce::ShownOnce() {
    Memories().push_back(this);
}

ShownOnce::~ShownOnce() {
    auto& memories = Memories();
    memories.erase(std::remove(memories.begin(), memories.end(), this), memories.end());
}

void ShownOnce::ForgetAll() {
    for (ShownOnce* memory : Memories()) memory->shown.clear();
}
