/*
 * Builds and runs the single About window. ShowAboutDialog fills in the services, makes the window
 * if none is open and brings it forward; the constructor lays out the controls, shows a first tip
 * and starts the closing timer. OK, Help, a typed character and the timer all end in close(), so
 * closeEvent is the one place that stops the timer and forgets the window, which Qt then deletes.
 * Numbered strings supply the version and the tips, SVG resources the pictures.
 */
#include "app/about/about_window.h"

#include "app/help/help_window.h"
#include "app/ports/app_resources.h"
#include "app/ports/window_placing.h"
#include "base/messages.h"
#include "base/strings.h"
#include "prefs/tips.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>

namespace {

// Children sit at fixed pixels with an 8-pixel margin on both sides: the separator starts at 8 and
// is 496 wide, ending at 504, as do the OK button (424 + 80), the version (336 + 168) and the tip
// (56 + 448).
constexpr int clientWidth = 512;
constexpr int clientHeight = 288;

QString FromString(int number) {
    QString text = QString::fromUtf8(StringText(number));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// An image of ours drawn at its own size, or stretched over `size`.
QPixmap Picture(const QString& resource, QSize size = QSize()) {
    QSvgRenderer renderer(resource);
    // A default QSize is -1 by -1, so not valid, and stands for the picture's own size.
    if (!size.isValid()) size = renderer.defaultSize();
    QPixmap pixmap(size);
    // A new pixmap holds undefined pixels; cleared to transparent, it lets the window's white show
    // around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

// A picture that answers clicks.
class PictureButton final : public QLabel {
public:
    PictureButton(const QPixmap& pixmap, std::function<void()> clicked, QWidget* parent)
        : QLabel(parent), clicked(std::move(clicked)) {
        setPixmap(pixmap);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        // Counts only when released over the picture, so a press can be called off by dragging
        // away; any mouse button will do.
        if (rect().contains(event->position().toPoint())) clicked();
    }

private:
    std::function<void()> clicked;
};

// The artwork, drawn by the window.
class Artwork final : public QWidget {
public:
    explicit Artwork(QWidget* parent)
        : QWidget(parent), renderer(QStringLiteral(":/about/artwork.svg")) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        renderer.render(&painter, QRectF(0, 0, width(), height()));
    }

private:
    QSvgRenderer renderer;
};

// Texts in the system's variable-pitch face, at the size of the window's small texts.
QFont TextFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // In pixels, not points, so that the text's size stays in step with the fixed pixel boxes
    // whatever the screen's resolution.
    font.setPixelSize(12);
    return font;
}

// Becomes null by itself when the window is destroyed, so it can't dangle.
QPointer<AboutWindow> theAboutWindow;

} // namespace

const char* AboutWindow::MakerPage() {
    return "https://www.orvane.example/typloom/";
}

AboutWindow::AboutWindow(Services given) : QWidget(nullptr), services(std::move(given)) {
    LoadAppResources();
    setWindowTitle(QStringLiteral("About Typloom"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // close() deletes the object, so it must be made with new and have no other owner.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    // Its own white, and black texts on it whatever the desktop's palette: a dark palette's
    // light texts would not show on the white, nor would the pictures' dark lines on its dark.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFixedSize(clientWidth, clientHeight);
    setFont(TextFont());

    // In the order the controls are made, at their client pixels.
    auto* logo = new PictureButton(
        Picture(QStringLiteral(":/about/logo.svg")), [this] { OpenMakerPage(); }, this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->move(8, 8);
    logo->adjustSize();
    logo->setToolTip(QString::fromLatin1(MakerPage()));
    auto* title = new QLabel(this);
    title->setPixmap(Picture(QStringLiteral(":/about/title.svg")));
    title->move(160, 8);
    title->adjustSize();
    auto* artwork = new Artwork(this);
    artwork->setObjectName(QStringLiteral("artwork"));
    artwork->setGeometry(8, 48, 320, 200);
    auto* separator = new QLabel(this);
    separator->setPixmap(Picture(QStringLiteral(":/about/separator.svg"), QSize(496, 4)));
    separator->setGeometry(8, 256, 496, 4);
    auto* lamp = new PictureButton(
        Picture(QStringLiteral(":/about/tip.svg")), [this] { ShowNextTip(); }, this);
    lamp->setObjectName(QStringLiteral("tipPicture"));
    lamp->move(8, 264);
    lamp->adjustSize();

    auto* help = new QPushButton(QStringLiteral("Help..."), this);
    help->setObjectName(QStringLiteral("help"));
    help->setGeometry(336, 14, 80, 20);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(424, 14, 80, 20);
    ok->setDefault(true);
    ok->setAutoDefault(true);

    auto* version = new QLabel(FromString(601), this);
    version->setObjectName(QStringLiteral("version"));
    version->setGeometry(336, 48, 168, 65);
    version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    version->setWordWrap(true);
    auto* label = new QLabel(QStringLiteral("Tip : "), this);
    label->setGeometry(28, 264, 24, 16);
    tip = new QLabel(this);
    tip->setObjectName(QStringLiteral("tip"));
    tip->setGeometry(56, 264, 448, 16);
    tip->setWordWrap(false);

    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(help, &QPushButton::clicked, this, [this] {
        // An unset service skips the help; the window closes either way.
        if (services.showHelp) services.showHelp();
        close();
    });
    // Writes to the tip label, so it comes after that is made.
    ShowNextTip();

    closing.setSingleShot(true);
    connect(&closing, &QTimer::timeout, this, &QWidget::close);
    // Counts from construction and is not restarted: asking for another tip or showing the window
    // again gains no time.
    closing.start(services.closeAfterMs);

    // Centred on the desktop's work area (on Wayland the compositor places it).
    CentreOnWorkArea(*this, QSize(clientWidth, clientHeight));
}

AboutWindow::~AboutWindow() = default;

QString AboutWindow::TipText() const {
    return tip->text();
}

void AboutWindow::ShowNextTip() {
    tip->setText(FromString(AboutNextTip()));
}

void AboutWindow::OpenMakerPage() {
    const QUrl page(QString::fromLatin1(MakerPage()));
    // A service that is unset or returns false leads to the alert, which gives the page's address
    // instead.
    if (services.openUrl && services.openUrl(page)) return;
    ShowAlert(AlertIcon::warning, StringText(608) + std::string(MakerPage()));
}

// A focused button gets keys first: Space on Help presses it and doesn't arrive here.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Any typed character; keys that type nothing (Shift, the arrows) leave it open.
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    // Deletion waits for the event loop, so the object outlives this call; a stopped timer can't
    // close it again meanwhile.
    closing.stop();
    // Closed is gone: the next showing makes a new window with the next tip.
    if (theAboutWindow == this) theAboutWindow = nullptr;
    QWidget::closeEvent(event);
}

AboutWindow* OpenAboutWindow() {
    return theAboutWindow.data();
}

AboutWindow& ShowAboutDialog() {
    if (!theAboutWindow) {
        AboutWindow::Services services;
        services.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
        services.showHelp = [] { ShowHelpContents(); };
        theAboutWindow = new AboutWindow(std::move(services));
    }
    theAboutWindow->show();
    // show() does nothing for a window already visible, so one hidden behind others has to be
    // raised and activated.
    theAboutWindow->raise();
    theAboutWindow->activateWindow();
    return *theAboutWindow;
}
