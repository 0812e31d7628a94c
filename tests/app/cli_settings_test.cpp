// The command line reads the preferences without Qt: every byte Qt's settings file can hold
// must come back as Qt wrote it.
#include "app/cli/cli_settings.h"
#include "prefs/preferences.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_storage.h"

#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Stores values with QSettings in INI format and reads them back with CliSettingsStore, which
// parses the same file by itself. The helper here makes that round trip for one byte array; other
// tests cover short buffers, damaged values, files that are not regular, and loading whole
// preferences. QSettings must have written its file before the store reads it, so it is synced or
// confined to a block that ends first.
std::string Written(const QByteArray& value, const QString& file) {
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Other"), QStringLiteral("x, y"));
        settings.setValue(QStringLiteral("Preferences"), value);
        settings.sync();
    }
    CliSettingsStore store(file.toStdString());
    // Eight bytes more than needed, so a read that delivers too much shows as a longer result.
    // `size` goes in as the capacity and comes out as the number of bytes read.
    std::vector<uint8_t> buffer(value.size() + 8);
    size_t size = buffer.size();
    EXPECT_EQ(store.Read("Preferences", buffer.data(), size), 0u);
    return std::string(reinterpret_cast<const char*>(buffer.data()), size);
}

TEST(CliSettingsStore, ReadsBackEveryByteQtWrites) {
    QTemporaryDir folder;
    QByteArray every;
    for (int b = 0; b < 256; ++b) every.append(static_cast<char>(b));
    // Digits and hex letters right after an escape, quotes, commas and a trailing space.
    every.append("0123abcdefABCDEF\\ \"\t;,= #[x] ");
    EXPECT_EQ(Written(every, folder.filePath("a.conf")), every.toStdString());
    // A long run of zero bytes must keep its full length and not end at the first zero.
    const QByteArray record(648, '\0');
    EXPECT_EQ(Written(record, folder.filePath("b.conf")), record.toStdString());
}

TEST(CliSettingsStore, DeliversAsMuchAsFitsAndSaysSo) {
    QTemporaryDir folder;
    const QString file = folder.filePath("c.conf");
    {
        // The block ends before the read, and the destructor of QSettings writes the file.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Preferences"), QByteArray("abcdef"));
    }
    CliSettingsStore store(file.toStdString());
    uint8_t buffer[4] = {};
    size_t size = sizeof buffer;
    // Six bytes are stored and four fit: the buffer gets abcd, and the result code tells the
    // caller that there is more.
    EXPECT_EQ(store.Read("Preferences", buffer, size), settingsMoreData);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "abcd");
}

TEST(CliSettingsStore, NothingStoredAndDamagedValues) {
    QTemporaryDir folder;
    uint8_t buffer[8] = {};
    size_t size = sizeof buffer;
    EXPECT_EQ(CliSettingsStore(folder.filePath("none.conf").toStdString())
                  .Read("Preferences", buffer, size),
              settingsNotFound);
    EXPECT_EQ(CliSettingsStore("").Read("Preferences", buffer, size), settingsNotFound);
    std::string bytes;
    // Each is damaged in its own way, such as a missing closing bracket, a bare comma, an escape
    // without digits, or \x100, which is too large for a byte.
    for (const char* bad : {"\"@ByteArray(abc\"", "@ByteArray(a,b)", "\"@ByteArray(\\x)\"",
                            "\"@ByteArray(\\x100)\"", "plain", "\"@ByteArray(unclosed)"})
        EXPECT_FALSE(CliSettingsStore::DecodeByteArray(bad, bytes)) << bad;
    EXPECT_TRUE(CliSettingsStore::DecodeByteArray("\"@ByteArray(\\0\\x1f\\n)\"", bytes));
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once.
    EXPECT_EQ(bytes, std::string("\0\x1f\n", 3));
}

// As the editor's store: the command line must not wait on a named pipe, nor read a device.
TEST(CliSettingsStore, AFileThatIsNotRegularIsRefusedWithoutWaiting) {
    QTemporaryDir folder;
    const std::string pipe = folder.filePath("pipe.conf").toStdString();
    // Opening a pipe for reading normally waits until someone opens it for writing, and here
    // nobody does.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string linked = folder.filePath("linked.conf").toStdString();
    // The link must be judged by what it points to: /dev/zero is a device that never comes to an
    // end.
    ASSERT_EQ(symlink("/dev/zero", linked.c_str()), 0);
    // A blocking open would hang here; the alarm ends the run instead.
    alarm(20);
    // The third path is a folder, which is refused with the same code.
    for (const std::string& file : {pipe, linked, folder.path().toStdString()}) {
        uint8_t buffer[8] = {};
        size_t size = sizeof buffer;
        EXPECT_EQ(CliSettingsStore(file).Read("Preferences", buffer, size), settingsNotAFile)
            << file;
    }
    // Cancels the alarm, which would otherwise end the process during a later test.
    alarm(0);
}

TEST(CliSettingsStore, NeverWrites) {
    CliSettingsStore store("/nonexistent/x.conf");
    const uint8_t data[1] = {1};
    EXPECT_NE(store.Write("Preferences", data, 1), 0u);
}

} // namespace

namespace {

TEST(CliSettingsStore, TheEditorsPreferencesAreTheCommandLinesDefaults) {
    QTemporaryDir folder;
    const QString file = folder.filePath("Typloom.conf");
    Preferences saved;
    saved.defaultWidth = 30;
    saved.horiRuleMode = 0;
    const PreferencesRecord record = PreferencesToRecord(saved);
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Preferences"),
                          QByteArray(reinterpret_cast<const char*>(record.data()),
                                     static_cast<qsizetype>(record.size())));
    }
    CliSettingsStore store(file.toStdString());
    SetSettingsStore(&store);
    // Resets the global, so the values checked below can only come from the file.
    preferences = Preferences{};
    EXPECT_EQ(LoadPreferences(), 0u);
    // The global must not keep pointing at the store, which is local to this test.
    SetSettingsStore(nullptr);
    EXPECT_EQ(preferences.defaultWidth, 30);
    EXPECT_EQ(preferences.horiRuleMode, 0);
    // Leaves defaults behind for the tests that follow in the same process.
    preferences = Preferences{};
}

} // namespace
