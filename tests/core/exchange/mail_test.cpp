#include "exchange/mail.h"

#include "base/strings.h"
#include "document/document.h"
#include "memory_clipboard.h"
#include "page_text.h"
#include "prefs/preferences.h"
#include "recording_mail.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The length is passed along, so the text needs no terminating 0.
std::string Uri(const std::string& text) {
    return MailToUri(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(MailToUri, EncodesEveryByteButTheUnreservedOnes) {
    EXPECT_EQ(Uri(""), "mailto:?body=");
    EXPECT_EQ(Uri("AZaz09-._~"), "mailto:?body=AZaz09-._~");
    EXPECT_EQ(Uri(" !\"#$%&'()*+,/:;<=>?@[\\]^`{|}"),
              "mailto:?body=%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40"
              "%5B%5C%5D%5E%60%7B%7C%7D");
    // Nothing a shell or a URI parser would act on is left as it is.
    EXPECT_EQ(Uri("$(rm) `x` a&b=c"), "mailto:?body=%24%28rm%29%20%60x%60%20a%26b%3Dc");
    EXPECT_EQ(Uri("\t\x7F"), "mailto:?body=%09%7F");
}

TEST(MailToUri, LineBreaksBecomeCrLf) {
    EXPECT_EQ(Uri("a\r\nb\r\n"), "mailto:?body=a%0D%0Ab%0D%0A");
    // Each of "\n", "\r" and "\r\n" is one break: in "c\r\r\nd" the first \r stands alone and the
    // next pairs with the \n, which makes two.
    EXPECT_EQ(Uri("a\nb\rc\r\r\nd"), "mailto:?body=a%0D%0Ab%0D%0Ac%0D%0A%0D%0Ad");
}

// One byte can become two or three: E9 is U+00E9 (C3 A9), 80 is U+20AC (E2 82 AC) and 93 is U+201C
// (E2 80 9C).
TEST(MailToUri, UpperBytesAreSentAsUtf8) {
    // Windows-1252 e-acute, euro sign and a curly quote.
    EXPECT_EQ(Uri("caf\xE9 \x80\x93"), "mailto:?body=caf%C3%A9%20%E2%82%AC%E2%80%9C");
}

class DocumentToClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPrefix = preferences.messagePrefix;
        preferences.messagePrefix = Preferences::TextField<256>("Hi");
        // The drawing has empty cells on all four sides, so a test can see which of them are
        // trimmed.
        document.now.back = PageFromRows({"....", ".ab.", "...."});
    }
    void TearDown() override { preferences.messagePrefix = savedPrefix; }

    std::string Sent() const { return mail.uris.empty() ? "" : mail.uris.back(); }

    RecordingMessages messages;
    RecordingMail mail;
    MemoryClipboard board;
    Document document;
    std::array<char, 256> savedPrefix{};
};

TEST_F(DocumentToClientTest, SendsTheTrimmedDrawingUnderThePrefix) {
    // Only the right column and the last row go: the 4 by 3 page is sent as 3 by 2, with the empty
    // first row and left column as spaces.
    DocumentToClient(document);
    ASSERT_EQ(mail.uris.size(), 1u);
    // "Hi" centred over 3 columns, a line of spaces, then the rows down to the last character.
    EXPECT_EQ(Sent(), "mailto:?body=Hi%20%0D%0A%20%20%20%0D%0A%20%20%20%0D%0A%20ab%0D%0A");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(board.data.empty());
}

TEST_F(DocumentToClientTest, SendsOnlyTheFloatingSelection) {
    document.now.floating = 1;
    document.now.front = PageFromRows({"Z"});
    DocumentToClient(document);
    // The prefix wraps to the selection's one column.
    EXPECT_EQ(Sent(), "mailto:?body=H%0D%0Ai%0D%0A%20%0D%0AZ%0D%0A");
    // Sending only reads the selection; it stays floating with its cells unchanged.
    EXPECT_EQ(document.now.floating, 1);
    EXPECT_EQ(PageRows(document.now.front), std::vector<std::string>{"Z"});
}

TEST_F(DocumentToClientTest, BlankDrawingIsSentUntrimmed) {
    // There is no last character to trim to, so both columns and both rows go out as spaces under
    // the prefix.
    document.now.back = PageFromRows({"..", ".."});
    DocumentToClient(document);
    EXPECT_EQ(Sent(), "mailto:?body=Hi%0D%0A%20%20%0D%0A%20%20%0D%0A%20%20%0D%0A");
}

TEST_F(DocumentToClientTest, FailedHandOffShowsMessage405) {
    mail.accept = false;
    DocumentToClient(document);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, StringText(405));
    EXPECT_EQ(messages.shown[0].icon, AlertIcon::error);
}

TEST_F(DocumentToClientTest, ALauncherFailingAfterItStartedShowsMessage405Once) {
    DocumentToClient(document);
    EXPECT_TRUE(messages.shown.empty());
    // The hand-off was accepted, and the failure arrives later through this callback.
    ASSERT_TRUE(mail.lateFailure);
    mail.lateFailure();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, StringText(405));
}

// A drawing 500 columns by 253 rows of 'a' under an empty prefix (two lines of spaces) makes
// a URI of 13 + 2 x 1506 + 253 x 506 = 131043 bytes; each '+' adds 2 (it is sent as %2B), an
// e-acute 5 (%C3%A9).
Page BorderlineDrawing(int pluses, bool acute) {
    Page page;
    page.width = 500;
    page.height = 253;
    page.data.assign(500 * 253, 'a');
    for (int i = 0; i < pluses; ++i) page.data[i] = '+';
    // Placed right after the pluses, which fill the cells 0 to pluses - 1 of the first row.
    if (acute) page.data[pluses] = 0xE9;
    return page;
}

TEST_F(DocumentToClientTest, UriThatFitsWithItsTerminatorIsSentDirectly) {
    preferences.messagePrefix = Preferences::TextField<256>("");
    document.now.back = BorderlineDrawing(14, false);
    DocumentToClient(document);
    ASSERT_EQ(mail.uris.size(), 1u);
    // 131043 + 14 x 2 = 131071 bytes, the longest URI that still leaves room for its terminating
    // 0.
    EXPECT_EQ(Sent().size(), mailUriLimit - 1);
    EXPECT_TRUE(board.data.empty());
}

TEST_F(DocumentToClientTest, TooLargeDrawingGoesThroughTheClipboard) {
    preferences.messagePrefix = Preferences::TextField<256>("");
    document.now.back = BorderlineDrawing(12, true); // one byte over
    DocumentToClient(document);
    ASSERT_EQ(mail.uris.size(), 1u);
    EXPECT_LT(Sent().size(), 1000u);
    EXPECT_NE(Sent().find("paste"), std::string::npos);
    // It names what breaks a wide drawing on the way: the mail program's own wrapping.
    EXPECT_NE(Sent().find("72%20columns"), std::string::npos);
    EXPECT_NE(Sent().find("automatic%20wrapping%20of%20lines"), std::string::npos);
    EXPECT_NE(Sent().find("wrapping%20of%20pasted%20text"), std::string::npos);
    EXPECT_TRUE(messages.shown.empty());
    // The clipboard holds the whole mail text, as plain text only, with its terminator.
    ASSERT_EQ(board.data.size(), 1u);
    const std::string text = board.Bytes(ClipKind::text);
    ASSERT_EQ(text.size(), 255u * 502u + 1u);
    EXPECT_EQ(text.substr(0, 3), "   ");
    EXPECT_EQ(text.substr(2 * 502, 14), "++++++++++++\xE9"
                                        "a");
    EXPECT_EQ(text.back(), '\0');
}

TEST_F(DocumentToClientTest, ClipboardFailureForALargeDrawingStopsTheHandOff) {
    // Long enough to need the clipboard with the prefix "Hi" too: 131043 - 4 + 60 = 131099 bytes.
    document.now.back = BorderlineDrawing(30, false);
    board.openError = EBUSY;
    DocumentToClient(document);
    // Without the text on the clipboard there is nothing to paste, so the note is not sent either.
    EXPECT_TRUE(mail.uris.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
}

} // namespace
