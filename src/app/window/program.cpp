#include "window/program.h"

#include "document/document.h"
#include "exchange/clip.h"
#include "files/doc_files.h"
#include "ports/qt_clipboard.h"
#include "ports/qt_document_window.h"
#include "ports/qt_files.h"
#include "ports/qt_font_chooser.h"
#include "ports/qt_fonts.h"
#include "ports/qt_mail.h"
#include "ports/qt_messages.h"
#include "ports/qt_settings_store.h"
#include "prefs/fonts.h"
#include "prefs/prefs_storage.h"
#include "window/command_wiring.h"
#include "window/main_window.h"

struct Program::Parts {
    QtMessages messages;
    QtSettingsStore settings;
    QtClipboard clipboard;
    QtMail mail;
    QtFonts fonts;
    QtFiles files;
    QtFontChooser fontChooser;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QtDocumentWindow> documentWindow;
};

Program::Program() : parts(std::make_unique<Parts>()) {
    SetMessagesPort(&parts->messages);
    SetSettingsStore(&parts->settings);
    SetClipboardPort(&parts->clipboard);
    SetMailPort(&parts->mail);
    SetFontsPort(&parts->fonts);
    SetFilesPort(&parts->files);
    SetFontChooserPort(&parts->fontChooser);
}

Program::~Program() {
    SetDocumentWindowPort(nullptr);
    theDocument.reset();
    parts->documentWindow.reset();
    parts->window.reset();
    SetFontChooserPort(nullptr);
    SetFilesPort(nullptr);
    SetFontsPort(nullptr);
    SetMailPort(nullptr);
    SetClipboardPort(nullptr);
    SetSettingsStore(nullptr);
    SetMessagesPort(nullptr);
}

bool Program::Start(const QStringList& arguments) {
    // TODO(lead): CheckFileMapping() comes first, before anything else is shown.

    // Without the private clipboard format the program cannot work.
    if (InitClipFormats() != 0) return false;

    LoadPreferences();
    CalculateFontNames();
    CalculateFontGrays();
    CalculateGrayChars();

    // The window is made once, before the first document, and reused for every later one.
    parts->window = std::make_unique<MainWindow>();
    MainWindow& window = *parts->window;
    parts->documentWindow = std::make_unique<QtDocumentWindow>(window);
    SetDocumentWindowPort(parts->documentWindow.get());
    parts->files.SetOwner(&window);
    parts->fontChooser.SetOwner(&window);
    WireCommandHandlers(window);

    // Failures are shown where they happen; the event loop runs all the same.
    const QString file = arguments.join(QLatin1Char(' '));
    if (!file.isEmpty()) {
        DocumentOpen(file.toStdString());
    } else {
        Error error = 0;
        DocumentNew(error);
    }
    // Shown once the document is in it, so the first frame is the document's.
    window.ShowNormalNow();
    // TODO(lead): ShowAboutDialog() comes here.
    return true;
}

void Program::SavePreferences() {
    ::SavePreferences();
}

MainWindow* Program::Window() const {
    return parts->window.get();
}
