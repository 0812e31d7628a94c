// The Picture Detail through the real window: a picture pasted from the Qt clipboard with
// Ctrl+V, its option buttons clicked on the canvas, and the floating page compared byte for
// byte with what `typloom --picture` prints for the same picture and settings. And the setting
// the editor stores, read back by the command line's own settings reader.
#include "window_events.h"
#include "window_fixture.h"

#include "app/cli/cli_command.h"
#include "app/cli/cli_settings.h"
#include "app/cli/command_line.h"
#include "app/cli/qt_command_line.h"
#include "app/ports/qt_clipboard.h"
#include "app/ports/qt_fonts.h"
#include "app/ports/qt_pictures.h"
#include "app/ports/qt_settings_store.h"
#include "commands/commands.h"
#include "convert/picture.h"
#include "convert/picture_detail.h"
#include "exchange/clip.h"
#include "prefs/fonts.h"
#include "prefs/picture_characters.h"
#include "prefs/picture_detail_prefs.h"
#include "prefs/prefs_storage.h"
#include "tools/framework/tool_button.h"

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class PictureDetailWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QClipboard* system = QGuiApplication::clipboard();
        system->setText(QStringLiteral("probe"));
        if (system->text() != QStringLiteral("probe"))
            GTEST_SKIP() << "the platform clipboard keeps nothing";
        saved = {charPixels, charShapes, grayChars, charGrays, pictureDetail};
        savedCache = qgetenv("XDG_CACHE_HOME");
        // The command's darkness cache goes to a folder of the test's own.
        qputenv("XDG_CACHE_HOME", folder.filePath("cache").toUtf8());
        SetClipboardPort(&clipboard);
        SetFontsPort(&fonts);
        SetPicturesPort(&pictures);
        ASSERT_EQ(InitClipFormats(), 0u);
        pictureDetail = PictureDetail{};
        preferences.pictureSquish = squishDirect;
    }
    void TearDown() override {
        SetPicturesPort(nullptr);
        SetFontsPort(nullptr);
        SetClipboardPort(nullptr);
        qputenv("XDG_CACHE_HOME", savedCache);
        charPixels = saved.pixels;
        charShapes = saved.shapes;
        grayChars = saved.chars;
        charGrays = saved.grays;
        pictureDetail = saved.detail;
        WindowTest::TearDown();
    }

    // A photograph-like picture of 60 x 20 pixels: a gradient across, a dark disc, a bright
    // slanting band.
    static QImage Picture() {
        QImage image(60, 20, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                int v = 40 + x * 3;
                if ((x - 18) * (x - 18) + 4 * (y - 10) * (y - 10) < 80) v = 20;
                if (std::abs(x - 2 * y - 20) < 3) v = 250;
                image.setPixel(x, y, qRgb(v, v, std::min(255, v + 5)));
            }
        return image;
    }

    // typloom --picture FILE ARGS... as the window program runs it, its output as lines.
    Lines Command(const QString& file, const std::vector<std::string>& options) {
        std::vector<std::string> words = {"typloom-window", "--picture", file.toStdString()};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        const CliCommand* picture = nullptr;
        for (const CliCommand& command : CliCommands())
            if (std::strcmp(command.name, "--picture") == 0) picture = &command;
        EXPECT_NE(picture, nullptr);
        CliArgs args;
        EXPECT_EQ(ParseCliArgs(*picture, static_cast<int>(argv.size()), argv.data(), args), "");
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(RunPictureCommand(args, out), 0);
        std::rewind(out);
        Lines lines;
        std::string line;
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        std::fclose(out);
        return lines;
    }

    QPoint OnButton(int16_t buttonClass) {
        for (const auto& button : theDocument->bar.optionButtons)
            if (button->buttonClass == buttonClass) return QPoint(button->left + 10, 12);
        ADD_FAILURE() << "no option button of class " << buttonClass;
        return QPoint();
    }
    void Click(QPoint at) {
        Press(canvas(), at);
        Release(canvas(), at);
    }

    QTemporaryDir folder;
    QtClipboard clipboard;
    QtFonts fonts;
    QtPictures pictures;
    struct Saved {
        std::array<int16_t, 256> pixels;
        std::array<std::array<int16_t, shapeParts>, 256> shapes;
        std::array<uint8_t, 256> chars;
        std::array<uint8_t, 256> grays;
        PictureDetail detail;
    } saved{};
    QByteArray savedCache;
};

TEST_F(PictureDetailWindowTest, TheButtonsInTheWindowGiveTheCommandLinesBytes) {
    const QString file = folder.filePath("picture.png");
    ASSERT_TRUE(Picture().save(file));
    const std::vector<std::string> direct = {"--columns", "74", "--scaling", "direct"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), direct.begin(), direct.end());
        return more;
    };
    // The command measures the display font, cell and darkness, as the window does; the window
    // keeps that cell rather than the fixture's, so both draw with the same measurement.
    const Lines tone = Command(file, direct);
    const Lines dither = Command(file, with({"--detail", "dither"}));
    const Lines invertedDither = Command(file, with({"--detail", "dither", "--invert"}));
    const Lines shapes = Command(file, with({"--detail", "shapes", "--invert"}));
    ASSERT_EQ(tone.size(), 20u);
    ASSERT_EQ(tone[0].size(), 60u);
    EXPECT_NE(dither, tone);
    EXPECT_NE(shapes, invertedDither);

    Document& document = Show(Lines(24, std::string(74, ' ')), 800, 600);
    QGuiApplication::clipboard()->setImage(Picture());
    Key(canvas(), Qt::Key_V, Qt::ControlModifier, QString(QChar('\x16')));
    ASSERT_EQ(document.now.floating, 1);
    ASSERT_EQ(document.now.front.width, 60);
    EXPECT_EQ(PageRows(document.now.front), tone);

    Click(OnButton(buttonPictureDetail));
    EXPECT_EQ(pictureDetail.kind, detailDither);
    EXPECT_EQ(PageRows(document.now.front), dither);
    Click(OnButton(buttonPictureInvert));
    EXPECT_EQ(PageRows(document.now.front), invertedDither);
    Click(OnButton(buttonPictureDetail));
    EXPECT_EQ(pictureDetail.kind, detailShapes);
    EXPECT_EQ(PageRows(document.now.front), shapes);

    // Levels dragged in the window: the command line's options give the same.
    const QPoint levels = OnButton(buttonPictureLevels);
    Press(canvas(), levels);
    DragTo(canvas(), levels + QPoint(-25, -30));
    Release(canvas(), levels + QPoint(-25, -30));
    EXPECT_EQ(pictureDetail.brightness, -25);
    EXPECT_EQ(pictureDetail.contrast, 30);
    const Lines levelled = PageRows(document.now.front);
    EXPECT_EQ(levelled, Command(file, with({"--detail", "shapes", "--invert", "--brightness", "-25",
                                            "--contrast", "30"})));
    // The command's defaults are the editor's setting.
    EXPECT_EQ(levelled, Command(file, direct));
}

TEST_F(PictureDetailWindowTest, TheStoredSettingIsWhatTheCommandLineReads) {
    QtSettingsStore qtStore;
    // The settings file of the tests' own configuration folder, put back as it was.
    QFile settingsFile(QString::fromStdString(qtStore.Location()));
    const bool existed = settingsFile.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? settingsFile.readAll() : QByteArray();
    settingsFile.close();
    SetSettingsStore(&qtStore);
    pictureDetail.kind = detailDither;
    pictureDetail.gamma = 70;
    pictureDetail.invert = 1;
    ASSERT_EQ(SavePreferences(), 0u);
    SetSettingsStore(nullptr);

    pictureDetail = PictureDetail{};
    CliSettingsStore cliStore(qtStore.Location());
    SetSettingsStore(&cliStore);
    LoadPictureDetail();
    SetSettingsStore(nullptr);
    EXPECT_EQ(pictureDetail.kind, detailDither);
    EXPECT_EQ(pictureDetail.gamma, 70);
    EXPECT_EQ(pictureDetail.invert, 1);

    if (!existed) {
        QFile::remove(settingsFile.fileName());
    } else if (settingsFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        settingsFile.write(before);
        settingsFile.close();
    }
}

} // namespace
