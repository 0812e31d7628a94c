/*
 * Shows the built-in help pages in a text browser with history buttons and a search that runs on
 * from page to page. A search tries the page shown first, then reads the other pages' text
 * straight from the resources, and loads a page only when it holds the text. A single window is
 * tracked by a guarded pointer: it is made on demand, reused while open, and deletes itself when
 * closed.
 */
#include "app/help/help_window.h"

#include "app/ports/app_resources.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// File names without ".html". The order is also the order in which Find goes through the pages.
const char* const pageNames[] = {"index", "tools", "options", "menus", "conversions"};

QUrl PageUrl(const QString& page) {
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(page));
}

// What a page says, without its markup.
QString PageText(const QUrl& url) {
    // Turns the URL into a resource file name: "qrc:/help/tools.html" has the path
    // "/help/tools.html", which becomes ":/help/tools.html". A page that can't be opened counts as
    // empty, so a search passes over it.
    QFile file(QLatin1Char(':') + url.path());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText();
}

// Doesn't own the window; it becomes null by itself when the window is destroyed.
QPointer<HelpWindow> theHelpWindow;

} // namespace

QStringList HelpWindow::Pages() {
    QStringList pages;
    for (const char* name : pageNames) pages << QString::fromLatin1(name);
    return pages;
}

HelpWindow::HelpWindow() : QWidget(nullptr) {
    // The pages are resources too, so they must be registered before the browser is given one.
    LoadAppResources();
    setWindowTitle(QStringLiteral("Typloom Help"));
    // The window has no parent to delete it, so closing it does.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* contents = new QToolButton(this);
    contents->setText(QStringLiteral("&Contents"));
    contents->setObjectName(QStringLiteral("contents"));
    back = new QToolButton(this);
    back->setText(QStringLiteral("< &Back"));
    back->setObjectName(QStringLiteral("back"));
    forward = new QToolButton(this);
    forward->setText(QStringLiteral("&Forward >"));
    forward->setObjectName(QStringLiteral("forward"));
    search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("search"));
    search->setPlaceholderText(QStringLiteral("Search the help"));
    search->setClearButtonEnabled(true);
    auto* find = new QPushButton(QStringLiteral("F&ind"), this);
    find->setObjectName(QStringLiteral("find"));
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenExternalLinks(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addSpacing(12);
    bar->addWidget(search, 1);
    bar->addWidget(find);
    bar->addWidget(status);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser, 1);

    // Off until the browser reports history in that direction through the signals connected below.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QToolButton::clicked, this, &HelpWindow::ShowContents);
    connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    const auto findTyped = [this] {
        // A hit also clears an earlier "Not found".
        status->setText(Find(search->text()) ? QString() : QStringLiteral("Not found"));
    };
    connect(search, &QLineEdit::returnPressed, this, findTyped);
    connect(find, &QPushButton::clicked, this, findTyped);
    // An ordinary window, so it closes as a reader expects of a help window too.
    for (const QKeySequence& key :
         {QKeySequence(QKeySequence::Cancel), QKeySequence(QKeySequence::Close)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    resize(720, 600);
}

void HelpWindow::ShowContents() {
    browser->setSource(PageUrl(QStringLiteral("index")));
}

bool HelpWindow::Find(const QString& text) {
    // Blank text is never searched for and counts as not found.
    if (text.trimmed().isEmpty()) return false;
    if (browser->find(text)) return true;
    // On through the other pages, in order, round to the one shown (from its start).
    const QStringList pages = Pages();
    // "options.html" becomes "options", to match the names in Pages().
    const QString shown = browser->source().fileName().section(QLatin1Char('.'), 0, 0);
    // A page that is not in the list gives -1, which is taken as the first page.
    const int at = std::max<int>(0, static_cast<int>(pages.indexOf(shown)));
    // Starts at 1 and ends at the full count, so the page shown comes last: from page 2 of 5 the
    // order is 3, 4, 0, 1, 2.
    for (int step = 1; step <= pages.size(); ++step) {
        const QUrl url = PageUrl(pages[(at + step) % pages.size()]);
        if (!PageText(url).contains(text, Qt::CaseInsensitive)) continue;
        // Loading adds to the history, so the page already shown is not loaded again.
        if (browser->source() != url) browser->setSource(url);
        // On the page shown, the cursor may stand after the only match, and find looks only
        // forward.
        browser->moveCursor(QTextCursor::Start);
        return browser->find(text);
    }
    return false;
}

HelpWindow& ShowHelpContents() {
    // Null both before the first use and after a close, so a new window is made in either case.
    if (!theHelpWindow) theHelpWindow = new HelpWindow;
    theHelpWindow->ShowContents();
    theHelpWindow->show();
    theHelpWindow->raise();
    theHelpWindow->activateWindow();
    return *theHelpWindow;
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    // Deletion on close happens later, from the event loop. Clearing the pointer now keeps
    // ShowHelpContents from reusing a window that is about to go.
    if (theHelpWindow == this) theHelpWindow = nullptr;
    QWidget::closeEvent(event);
}

HelpWindow* OpenHelpWindow() {
    return theHelpWindow.data();
}
