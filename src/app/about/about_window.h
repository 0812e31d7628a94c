#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

// The "About Typloom" window: artwork, version, a tip of the day, Help and OK. It has no owner,
// so the user can keep working in the document meanwhile. Ten seconds, a typed character, OK,
// Help (once the help is open) or the close box all dismiss it. A click on the lamp moves to
// the next tip; a click on the maker's mark opens the maker's web page.
class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    // What the window reaches outside itself; tests put their own in place.
    struct Services {
        std::function<bool(const QUrl&)> openUrl; // true when the browser was started
        std::function<void()> showHelp;           // the help at its contents
        int closeAfterMs = 10000;
    };

    explicit AboutWindow(Services services);
    ~AboutWindow() override;

    // The maker's page, opened by the mark.
    static const char* MakerPage();
    // The tip shown now.
    QString TipText() const;
    // Shows the next tip (advancing the counter kept in the preferences).
    void ShowNextTip();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenMakerPage();

    Services services;
    QLabel* tip = nullptr;
    QTimer closing;
};

// The one About window: made if none is open, then shown and raised. Null services use the
// desktop's browser and the program's help.
AboutWindow& ShowAboutDialog();
// The window if one is open.
AboutWindow* OpenAboutWindow();
