/*
 * Checks that the string table answers an unknown number with an empty text, and that a failed
 * allocation is turned into an error code and shown to the user once.
 */
#include "base/error.h"
#include "base/strings.h"
#include "recording_messages.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

TEST(StringTable, KnownAndUnknownNumbers) {
    EXPECT_STREQ(StringText(1), "Select Tool");
    EXPECT_STREQ(StringText(21), "Sample Tool");
    EXPECT_STREQ(StringText(700), "Click Orvane to view the Orvane Web page.");
    EXPECT_STREQ(StringText(0), "");
    EXPECT_STREQ(StringText(99999), "");
}

TEST(Errors, ReportedOnceWithTheSystemText) {
    RecordingMessages messages;
    EXPECT_EQ(TestZeroError(&messages), 0u);
    EXPECT_TRUE(messages.shown.empty());
    // The null pointer carries no reason of its own; the code returned is the one left in errno.
    errno = ENOMEM;
    EXPECT_EQ(TestZeroError(nullptr), static_cast<Error>(ENOMEM));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, std::strerror(ENOMEM));
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
    TestError(0);
    EXPECT_EQ(messages.shown.size(), 1u);
}
