/*
 * Checks that AboutNextTip returns the string for preferences.tipNumber and moves that number on,
 * starting over when it is outside 1 to 20.
 */
#include "base/strings.h"
#include "prefs/preferences.h"
#include "prefs/tips.h"

#include <gtest/gtest.h>

namespace {

TEST(Tips, EachShowingAdvancesAndTwentyOneWrapsToTheFirst) {
    const Preferences saved = preferences;
    struct Case {
        int16_t before;
        int string;
        int16_t after;
    };
    // From 20 the call returns 720 and leaves 21, which is past the last tip, so the next call
    // returns 700 and leaves 1.
    const Case cases[] = {{1, 701, 2},  {20, 720, 21}, {21, 700, 1},       {0, 700, 1},
                          {-7, 700, 1}, {22, 700, 1},  {INT16_MAX, 700, 1}};
    for (const Case& c : cases) {
        preferences.tipNumber = c.before;
        EXPECT_EQ(AboutNextTip(), c.string) << c.before;
        EXPECT_EQ(preferences.tipNumber, c.after) << c.before;
    }
    // Every tip has its text.
    for (int n = 0; n < tipCount; ++n) EXPECT_STRNE(StringText(firstTipString + n), "") << n;
    preferences = saved;
}

} // namespace
