#pragma once

#include <cstdint>
#include <set>

// Remembers which failures were already shown, for those met on every repaint or pointer
// movement, which would otherwise raise a box each time. Each memory lives as a static of the
// code that reports; all of them can be forgotten at once.
class ShownOnce {
public:
    ShownOnce();
    ~ShownOnce();
    ShownOnce(const ShownOnce&) = delete;
    ShownOnce& operator=(const ShownOnce&) = delete;

    // True the first time it is asked about `key`.
    bool First(uint32_t key) { return shown.insert(key).second; }

    // Every memory forgets what it has shown (a test starts as the program does).
    static void ForgetAll();

private:
    std::set<uint32_t> shown;
};
