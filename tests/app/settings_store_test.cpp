/*
 * Checks that named byte values survive a round trip through QSettings and that preferences saved
 * and loaded over that store keep their values. QSettings is first pointed at a temporary folder,
 * and each test then starts from an emptied file and default preferences. The tests look at the
 * store from both sides, writing through it and reading the file or a plain QSettings, or the
 * other way round. A test that goes through the preferences code has to install the store first
 * and take it out again, because the fixture's store ends with the test.
 */
#include "ports/qt_settings_store.h"

#include "prefs/preferences.h"
#include "prefs/prefs_storage.h"
#include "recording_messages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Every user-scope QSettings of this test process goes to a folder of its own, never to the
// user's real configuration. Set once and left so: later tests must not fall back to it either.
const QString& SettingsFolder() {
    // Declared before the path because the lambda uses it. Both are static, so the redirection
    // happens once and the folder lasts until the process ends.
    static QTemporaryDir folder;
    static const QString path = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return folder.path();
    }();
    return path;
}

class QtSettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
#ifdef Q_OS_WIN
        GTEST_SKIP() << "the native store is the user's registry";
#endif
        // Has to come before the first Raw(): a path that is set applies only to QSettings objects
        // made afterwards.
        ASSERT_FALSE(SettingsFolder().isEmpty());
        Raw().clear();
        Raw().sync();
        preferences = Preferences{};
    }
    void TearDown() override {
        preferences = Preferences{};
    }

    static QSettings Raw() {
        // A QSettings cannot be copied; the returned temporary is built directly in the caller's
        // place.
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orvane", "Typloom");
    }

    // The values wrap at 256 and repeat only after 256 bytes: index 0 gives 1, 36 gives 253, 37
    // gives 4. Index 73 gives 0, so a store that treated the value as text ending at a zero byte
    // would be noticed.
    static std::vector<uint8_t> Pattern(size_t size) {
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        return bytes;
    }

    QtSettingsStore store;
};

// QSettings would read the whole file at every start and write it all back at the end.
TEST_F(QtSettingsStoreTest, FileFarLargerThanOursIsNeitherReadNorRewritten) {
    const QString path = Raw().fileName();
    EXPECT_EQ(QString::fromStdString(store.Location()), QDir::toNativeSeparators(path));
    // Well-formed settings text, so its size is the reason for the refusal. Each added line is 65
    // bytes, and the loop stops with the first that passes the limit.
    QByteArray junk("[General]\n");
    while (junk.size() <= QtSettingsStore::maxFileSize) junk += "key=" + QByteArray(60, 'v') + "\n";
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(junk), junk.size());
    }
    uint8_t buffer[8] = {};
    size_t size = sizeof buffer;
    EXPECT_EQ(store.Read("Preferences", buffer, size), settingsTooLarge);
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_EQ(store.Write("Preferences", data, sizeof data), settingsTooLarge);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == junk);
    file.close();
    // Removed so that the next test's clearing does not start from the oversized file.
    ASSERT_TRUE(QFile::remove(path));
}

TEST_F(QtSettingsStoreTest, WrittenBytesReadBackExactly) {
    const std::vector<uint8_t> written = Pattern(648);
    ASSERT_EQ(store.Write("Preferences", written.data(), written.size()), 0u);
    EXPECT_TRUE(QFile::exists(QDir(SettingsFolder()).filePath("Orvane/Typloom.conf")));

    std::vector<uint8_t> read(648, 0);
    size_t size = read.size();
    ASSERT_EQ(store.Read("Preferences", read.data(), size), 0u);
    EXPECT_EQ(size, 648u);
    EXPECT_EQ(read, written);
    EXPECT_EQ(Raw().value("Preferences").toByteArray().size(), 648);
}

TEST_F(QtSettingsStoreTest, MissingValueIsNotFoundAndTheBufferUntouched) {
    std::vector<uint8_t> read(16, 0xAA);
    // Goes in as the buffer's capacity and, after a successful read, comes out as the number of
    // bytes delivered.
    size_t size = read.size();
    EXPECT_EQ(store.Read("Preferences", read.data(), size), settingsNotFound);
    EXPECT_EQ(read, std::vector<uint8_t>(16, 0xAA));
}

TEST_F(QtSettingsStoreTest, ShorterAndLongerValuesDeliverWhatFits) {
    const std::vector<uint8_t> shorter = Pattern(100);
    ASSERT_EQ(store.Write("Preferences", shorter.data(), shorter.size()), 0u);
    std::vector<uint8_t> read(648, 0);
    size_t size = read.size();
    EXPECT_EQ(store.Read("Preferences", read.data(), size), 0u);
    EXPECT_EQ(size, 100u);
    EXPECT_TRUE(std::equal(shorter.begin(), shorter.end(), read.begin()));
    EXPECT_EQ(read[100], 0);

    const std::vector<uint8_t> longer = Pattern(700);
    ASSERT_EQ(store.Write("Preferences", longer.data(), longer.size()), 0u);
    // The read before left 100 here, so the capacity has to be set again. Of the 700 stored bytes
    // the first 648 are then delivered, with settingsMoreData as the sign that some are left.
    size = read.size();
    EXPECT_EQ(store.Read("Preferences", read.data(), size), settingsMoreData);
    EXPECT_EQ(size, 648u);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), longer.begin()));
}

TEST_F(QtSettingsStoreTest, ValueOfAnotherTypeIsRefusedAndTheDefaultsKept) {
    for (const QVariant& value :
         {QVariant(QStringLiteral("Courier New")), QVariant(42), QVariant(QStringList{"a", "b"})}) {
        {
            // The inner block destroys this object, which writes the value out, before the store
            // reads it.
            QSettings raw = Raw();
            raw.setValue("Preferences", value);
        }
        std::vector<uint8_t> read(648, 0xAA);
        size_t size = read.size();
        const Error error = store.Read("Preferences", read.data(), size);
        EXPECT_NE(error, 0u);
        // A value of the wrong type is refused outright, not reported as one that was cut short.
        EXPECT_NE(error, settingsMoreData);
        EXPECT_EQ(read, std::vector<uint8_t>(648, 0xAA));

        RecordingMessages messages;
        SetSettingsStore(&store);
        preferences = Preferences{};
        EXPECT_NE(LoadPreferences(), 0u);
        SetSettingsStore(nullptr);
        EXPECT_TRUE(preferences == Preferences{});
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(QtSettingsStoreTest, PreferencesSurviveSaveAndLoad) {
    RecordingMessages messages;
    SetSettingsStore(&store);
    preferences.displaySize = 11;
    preferences.bigTextFont = Preferences::TextField<32>("Liberation Sans");
    preferences.grayscaleCharacters = Preferences::TextField<256>(defaultBChars);
    ASSERT_EQ(SavePreferences(), 0u);
    const Preferences saved = preferences;
    // Reset after saving, so the values compared below must have come from the store.
    preferences = Preferences{};
    EXPECT_EQ(LoadPreferences(), 0u);
    SetSettingsStore(nullptr);
    EXPECT_TRUE(preferences == saved);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QtSettingsStoreTest, FailureToWriteThroughIsReturned) {
    // A plain file where the organisation's folder should be: nothing can be written below it.
    QTemporaryDir blocked;
    ASSERT_TRUE(blocked.isValid());
    QFile blocker(QDir(blocked.path()).filePath("Orvane"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocked.path());
    const std::vector<uint8_t> written = Pattern(648);
    const Error error = store.Write("Preferences", written.data(), written.size());
    // Put back before the result is checked, so later tests write to their own folder again
    // whatever the outcome here.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsFolder());
    EXPECT_NE(error, 0u);
}

} // namespace
