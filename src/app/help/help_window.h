#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;

// "Typloom Help": the program's own pages (HTML in the resources under :/help/) in a browser
// with its contents, back and forward, and a search over every page.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    HelpWindow();

    // Opens the contents page.
    void ShowContents();
    // Finds `text` (without regard to case) after the cursor in the page shown, then in the
    // pages after it, coming round to the start; false when no page holds it.
    bool Find(const QString& text);

    QTextBrowser& Browser() const { return *browser; }
    // Every page, the contents first.
    static QStringList Pages();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextBrowser* browser = nullptr;
    QToolButton* back = nullptr;
    QToolButton* forward = nullptr;
    QLineEdit* search = nullptr;
    QLabel* status = nullptr;
};

// The one help window, made when first asked for, shown at its contents and raised.
HelpWindow& ShowHelpContents();
// The window if one is open.
HelpWindow* OpenHelpWindow();
