#include "app/cli/qt_command_line.h"

#include "app/cli/big_text_command.h"
#include "app/cli/command_line.h"
#include "app/ports/qt_fonts.h"
#include "app/ports/qt_pictures.h"
#include "app/ports/qt_settings_store.h"
#include "ports/settings_store.h"
#include "prefs/fonts.h"
#include "prefs/prefs_storage.h"

#include <QGuiApplication>

#include <memory>

namespace {

// Qt's own warnings (a missing runtime folder, font substitutions) are not the command's
// output; only its critical messages reach standard error.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "typloom: %s\n", text.toLocal8Bit().constData());
}

class QtCliDisplay final : public CliDisplay {
public:
    QtCliDisplay(int argc, char* argv[]) : qtArgv{argc > 0 ? argv[0] : nullptr, nullptr} {}
    ~QtCliDisplay() override {
        SetPicturesPort(nullptr);
        SetFontsPort(nullptr);
        SetSettingsStore(nullptr);
    }

    void Start() override {
        qInstallMessageHandler(QuietMessages);
        // No window is ever shown: the offscreen platform gives fonts and painting without a
        // desktop.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
        SetSettingsStore(&settings);
        SetFontsPort(&fonts);
        SetPicturesPort(&pictures);
        LoadPreferences();
    }

private:
    int qtArgc = 1;
    char* qtArgv[2];
    std::unique_ptr<QGuiApplication> application;
    QtSettingsStore settings;
    QtFonts fonts;
    QtPictures pictures;
};

} // namespace

int RunWindowCommandLine(int argc, char* argv[]) {
    CliProvide("--picture", RunPictureCommand);
    CliProvide("--bigtext", RunBigTextCommand);
    CliProvide("--bigtext-file", RunBigTextFileCommand);
    QtCliDisplay display(argc, argv);
    return RunCommandLine(argc, argv, &display);
}
