// Linked into every test executable: each test starts with the memories a program starts
// with, so a test passes alone, after any other, and when run twice in one process.
#include "base/shown_once.h"

#include <gtest/gtest.h>

namespace {
class FreshStart final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ShownOnce::ForgetAll(); }
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return true;
}();
} // namespace
