// Start-up: the ports, the preferences, the fonts and their darkness, the first document,
// the event loop, and the preferences saved on the way out.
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

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Typloom"));

    QtMessages messages;
    SetMessagesPort(&messages);
    QtSettingsStore settings;
    SetSettingsStore(&settings);
    QtClipboard clipboard;
    SetClipboardPort(&clipboard);
    QtMail mail;
    SetMailPort(&mail);
    QtFonts fonts;
    SetFontsPort(&fonts);
    QtFiles files;
    SetFilesPort(&files);
    QtFontChooser fontChooser;
    SetFontChooserPort(&fontChooser);
    // TODO(lead): CheckFileMapping() belongs here, before anything else is shown.

    // Without the private clipboard format the program cannot work; the failure was shown.
    if (InitClipFormats() != 0) return 1;

    LoadPreferences();
    CalculateFontNames();
    CalculateFontGrays();
    CalculateGrayChars();

    // The window is made once, before the first document, and reused for every later one.
    MainWindow window;
    QtDocumentWindow documentWindow(window);
    SetDocumentWindowPort(&documentWindow);
    files.SetOwner(&window);
    fontChooser.SetOwner(&window);
    WireCommandHandlers(window);
    window.show();

    // The whole command line after the program's name is one path.
    const QString file = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    if (!file.isEmpty()) {
        DocumentOpen(file.toStdString());
    } else {
        Error error = 0;
        DocumentNew(error);
    }
    window.ShowNormalNow();

    const int code = app.exec();
    if (code == 0) SavePreferences();
    // The ports go before the objects they stand for.
    SetDocumentWindowPort(nullptr);
    theDocument.reset();
    SetFontChooserPort(nullptr);
    SetFilesPort(nullptr);
    SetFontsPort(nullptr);
    SetMailPort(nullptr);
    SetClipboardPort(nullptr);
    SetSettingsStore(nullptr);
    SetMessagesPort(nullptr);
    return 0;
}
