// Our key-file reader and the quoting of Exec: a path must come back out of the entry as one
// argument, whatever it holds.
#include "files/desktop_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DesktopEntry, ReadsGroupsKeysAndLeavesTheRest) {
    const DesktopGroups groups = ParseDesktopEntry("Stray=before any group\n"
                                                   "# a comment\n"
                                                   "\n"
                                                   "[Desktop Entry]\n"
                                                   "Name = Typloom  \n"
                                                   "Name[de]=Typloom DE\n"
                                                   "Name=second value is ignored\n"
                                                   "not a key line\n"
                                                   "Exec=a\\sb\r\n"
                                                   "[Default Applications]\n"
                                                   "application/x-typloom=typloom.desktop;\n");
    ASSERT_EQ(groups.size(), 2u);
    const auto& entry = groups.at("Desktop Entry");
    // Name, Name[de] and Exec. The first of two equal keys wins, a line without '=' is dropped,
    // and a key with a language in brackets is a key of its own.
    EXPECT_EQ(entry.size(), 3u);
    EXPECT_EQ(entry.at("Name"), "Typloom");
    EXPECT_EQ(entry.at("Name[de]"), "Typloom DE");
    // The carriage return is gone but the backslash is still there: the reader leaves escapes
    // alone, and DesktopUnescape is a separate step.
    EXPECT_EQ(entry.at("Exec"), "a\\sb");
    EXPECT_EQ(groups.at("Default Applications").at("application/x-typloom"), "typloom.desktop;");
}

// One key read alone gives what the whole reader gives, on the same texts.
TEST(DesktopEntry, OneKeyReadsAsTheWholeReaderReadsIt) {
    // The texts hold the cases where two readers could part: a repeated key, a repeated group, a
    // header without its bracket, a line with no key before '=', and a last line with no line end.
    const std::string texts[] = {
        "[Desktop Entry]\nName = Typloom  \nName=second\nExec=a\\sb\r\n",
        "Name=before any group\n[Desktop Entry]\n# Name=commented\nName[de]=DE\n",
        "[Default Applications]\nName=other group\n[Desktop Entry]\nType=Application\n"
        "[Desktop Entry]\nName=repeated group\n",
        "[Desktop Entry\nName=broken header\n[Desktop Entry]\n  Name\t=\tlast line",
        "[Desktop Entry]\n=no key\nName\n",
    };
    for (const std::string& text : texts) {
        const DesktopGroups groups = ParseDesktopEntry(text);
        // Both groups are asked for in each text, so a missing group and a key that belongs to the
        // other group are covered as well.
        for (const char* group : {"Desktop Entry", "Default Applications"})
            for (const char* key : {"Name", "Name[de]", "Exec", "Type", ""}) {
                std::string value;
                const bool found = DesktopKeyValue(text, group, key, value);
                const auto g = groups.find(group);
                const bool inWhole = g != groups.end() && g->second.count(key);
                // The two readers are only compared with each other, so a change to the rules in
                // one has to be made in the other too.
                ASSERT_EQ(found, inWhole) << text << group << key;
                if (found) {
                    EXPECT_EQ(value, g->second.at(key)) << text << group << key;
                }
            }
    }
}

TEST(DesktopEntry, EscapesRoundTrip) {
    struct Case {
        std::string value, escaped;
    };
    // A space at the start is written as \s because the reader strips the spaces around a value;
    // one inside needs no escape.
    const Case cases[] = {
        {"plain", "plain"},
        {" lead", "\\slead"},
        {"a\\b", "a\\\\b"},
        {"two\nlines\tand\rreturn", "two\\nlines\\tand\\rreturn"},
        {"inner space", "inner space"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopEscape(c.value), c.escaped) << c.value;
        EXPECT_EQ(DesktopUnescape(c.escaped), c.value) << c.escaped;
    }
    // Escapes of the quoting rules pass through the string rules unchanged.
    EXPECT_EQ(DesktopUnescape("\\\"x\\$"), "\\\"x\\$");
}

TEST(DesktopEntry, AQuotedPathIsOneArgumentWhateverItHolds) {
    // Quotes, percent signs, backslashes, shell characters and UTF-8 bytes: what could end the
    // argument early or be taken for a field code.
    const std::string paths[] = {
        "/usr/bin/typloom",
        "/home/a user/My Programs/typloom",
        "/tmp/\"quoted\"/typ'loom",
        "/tmp/100%/%f%u%%/typloom",
        "/tmp/back\\slash\\\\/typloom",
        "/tmp/$(rm -rf ~)/`id`/$HOME;|&<>*?#~/typloom",
        "/tmp/ünïcödé/typloom",
    };
    for (const std::string& path : paths) {
        // The %f stays outside the quotes, so it is an argument of its own and not part of the
        // path.
        const std::string exec = DesktopExecQuote(path) + " %f";
        // Through the file and back, as a launcher reads it.
        const std::string inFile = DesktopEscape(exec);
        const DesktopGroups groups = ParseDesktopEntry("[Desktop Entry]\nExec=" + inFile + "\n");
        const std::string read = DesktopUnescape(groups.at("Desktop Entry").at("Exec"));
        EXPECT_EQ(read, exec) << path;
        std::vector<std::string> arguments;
        ASSERT_TRUE(DesktopExecArguments(read, arguments)) << path;
        EXPECT_EQ(arguments, (std::vector<std::string>{path, "%f"})) << path;
    }
}

TEST(DesktopEntry, ExecValuesTheRulesForbidAreRefused) {
    std::vector<std::string> arguments;
    // In order: a quote never closed, a ';' and a '$' outside quotes, an escape not allowed inside
    // quotes, and a backslash outside quotes.
    for (const char* exec : {"\"unterminated", "a;b", "a$b", "\"bad \\x escape\"", "a\\ b"})
        EXPECT_FALSE(DesktopExecArguments(exec, arguments)) << exec;
    // Runs of spaces separate arguments, and those at either end add none.
    ASSERT_TRUE(DesktopExecArguments("  prog   \"two words\"  %f ", arguments));
    EXPECT_EQ(arguments, (std::vector<std::string>{"prog", "two words", "%f"}));
    // The vector still holds the last result, so a call that succeeds must replace it. A quoted
    // part joins the letters around it, giving "ab cd", and %% becomes a single '%'.
    ASSERT_TRUE(DesktopExecArguments("a\"b c\"d 50%%", arguments));
    EXPECT_EQ(arguments, (std::vector<std::string>{"ab cd", "50%"}));
}

TEST(DesktopEntry, ListValues) {
    // Empty items are dropped, so neither ";;" nor the closing ';' adds one.
    EXPECT_EQ(DesktopListValues("a;b;;c;"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(DesktopListValues("one"), (std::vector<std::string>{"one"}));
    // "\;" is a semicolon within an item and does not end it.
    EXPECT_EQ(DesktopListValues("x\\;y;z"), (std::vector<std::string>{"x;y", "z"}));
    EXPECT_TRUE(DesktopListValues("").empty());
}

} // namespace
