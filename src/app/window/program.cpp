#include "app/window/program.h"

#include "app/about/about_window.h"
#include "app/about/start_up_greeting.h"
#include "app/help/help_window.h"
#include "app/ports/qt_clipboard.h"
#include "app/ports/qt_commands.h"
#include "app/ports/qt_desktop.h"
#include "app/ports/qt_document_window.h"
#include "app/ports/qt_files.h"
#include "app/ports/qt_font_chooser.h"
#include "app/ports/qt_fonts.h"
#include "app/ports/qt_mail.h"
#include "app/ports/qt_messages.h"
#include "app/ports/qt_pictures.h"
#include "app/ports/qt_settings_store.h"
#include "app/recovery/recovery_files.h"
#include "app/recovery/recovery_keeper.h"
#include "app/recovery/recovery_offer.h"
#include "app/window/canvas.h"
#include "app/window/main_window.h"
#include "document/document.h"
#include "exchange/clip.h"
#include "files/doc_files.h"
#include "prefs/fonts.h"
#include "prefs/history_budget.h"
#include "prefs/prefs_storage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace {

// The font catalogue and the darkness tables are not needed for the first frame: they are
// made on the event loop once the page has been painted, or at once when input comes first,
// so nothing the user does can find them missing.
class FontTablesAfterFirstFrame final : public QObject {
public:
    void Watch(QWidget& page) {
        watched = &page;
        page.installEventFilter(&firstPaint);
        QCoreApplication::instance()->installEventFilter(&input);
    }

    // Makes whatever is still owed; later calls do nothing.
    void Finish() {
        if (done) return;
        done = true;
        if (watched) watched->removeEventFilter(&firstPaint);
        QCoreApplication::instance()->removeEventFilter(&input);
        EnsureFontNames();
        EnsureFontGrays();
    }

private:
    // On the page only: once its first paint is under way, the rest is queued behind it.
    class FirstPaint final : public QObject {
    public:
        explicit FirstPaint(FontTablesAfterFirstFrame& owner) : owner(owner) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !queued) {
                queued = true;
                QTimer::singleShot(0, &owner, [this] { owner.Finish(); });
            }
            return false;
        }

    private:
        FontTablesAfterFirstFrame& owner;
        bool queued = false;
    };

    // On the application: any input before that makes everything first.
    class Input final : public QObject {
    public:
        explicit Input(FontTablesAfterFirstFrame& owner) : owner(owner) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (IsInput(event->type())) owner.Finish();
            return false;
        }

    private:
        static bool IsInput(QEvent::Type type) {
            switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
            case QEvent::DragEnter:
            case QEvent::Drop:
                return true;
            default:
                return false;
            }
        }

        FontTablesAfterFirstFrame& owner;
    };

    FirstPaint firstPaint{*this};
    Input input{*this};
    QPointer<QWidget> watched;
    bool done = false;
};

} // namespace

struct Program::Services {
    QtMessages messages;
    QtSettingsStore settings;
    QtClipboard clipboard;
    QtPictures pictures;
    QtMail mail;
    QtFonts fonts;
    QtFiles files;
    QtFontChooser fontChooser;
    QtDesktop desktop;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QtDocumentWindow> documentWindow;
    std::unique_ptr<QtCommands> commands;
    FontTablesAfterFirstFrame fontTables;
    std::unique_ptr<RecoveryKeeper> recovery;
    StartUpGreeting greeting;

    explicit Services(QtDesktop::Setup desktopSetup) : desktop(std::move(desktopSetup)) {}
};

Program::Program(QtDesktop::Setup desktop) : parts(std::make_unique<Services>(std::move(desktop))) {
    SetMessagesPort(&parts->messages);
    SetSettingsStore(&parts->settings);
    SetClipboardPort(&parts->clipboard);
    SetPicturesPort(&parts->pictures);
    SetMailPort(&parts->mail);
    SetFontsPort(&parts->fonts);
    SetFilesPort(&parts->files);
    SetFontChooserPort(&parts->fontChooser);
    SetDesktopPort(&parts->desktop);
}

Program::~Program() {
    // The windows of their own go with the program.
    if (AboutWindow* about = OpenAboutWindow()) about->close();
    if (HelpWindow* help = OpenHelpWindow()) help->close();
    SetDesktopPort(nullptr);
    // Before the document goes: an end with unsaved changes keeps their recovery record.
    parts->recovery.reset();
    SetCommandPort(nullptr);
    SetDocumentWindowPort(nullptr);
    theDocument.reset();
    parts->commands.reset();
    parts->documentWindow.reset();
    parts->window.reset();
    SetFontChooserPort(nullptr);
    SetFilesPort(nullptr);
    SetFontsPort(nullptr);
    SetMailPort(nullptr);
    SetPicturesPort(nullptr);
    SetClipboardPort(nullptr);
    SetSettingsStore(nullptr);
    SetMessagesPort(nullptr);
}

bool Program::Start(const QStringList& arguments) {
    // Without the private clipboard format the program cannot work.
    if (InitClipFormats() != 0) return false;

    LoadPreferences();
    LoadHistoryBudget();
    // The layout needs the cell before anything is shown; the rest waits for the first frame.
    CalculateCellSize();
    DeferFontNames();
    DeferFontGrays();

    // The window is made once, before the first document, and reused for every later one.
    parts->window = std::make_unique<MainWindow>();
    MainWindow& window = *parts->window;
    parts->documentWindow = std::make_unique<QtDocumentWindow>(window);
    SetDocumentWindowPort(parts->documentWindow.get());
    parts->files.SetOwner(&window);
    parts->fontChooser.SetOwner(&window);
    parts->commands = std::make_unique<QtCommands>(window);
    SetCommandPort(parts->commands.get());

    // Failures are shown where they happen; the event loop runs all the same.
    const QString file = arguments.join(QLatin1Char(' '));
    if (!file.isEmpty()) DocumentOpen(file.toStdString());
    // A file that could not be opened still leaves the user an untitled page to draw on.
    if (!theDocument) {
        Error error = 0;
        DocumentNew(error);
    }
    parts->fontTables.Watch(window.DocumentCanvas());
    parts->greeting.Watch(window.DocumentCanvas());
    // Shown once the document is in it, so the first frame is the document's.
    window.ShowNormalNow();
    // Unsaved changes left by a crash are offered once the window is up.
    const QString recoveryFolder = RecoveryFolder();
    parts->recovery = std::make_unique<RecoveryKeeper>(recoveryFolder);
    if (OfferRecoveredDocuments(recoveryFolder, parts->recovery->RecordPath(), AskInBox(&window)))
        parts->recovery->UpdateNow();
    parts->recovery->Watch(window.DocumentCanvas());
    // The file-type association check and the About box wait for the first frame, and for
    // the steps above with their own questions.
    parts->greeting.Arm();
    return true;
}

void Program::SavePreferences() {
    ::SavePreferences();
}

MainWindow* Program::Window() const {
    return parts->window.get();
}
