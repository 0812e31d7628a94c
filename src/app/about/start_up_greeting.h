#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// What start-up shows once the document's first frame is on the screen, so that neither
// slows it: the file-type association check (with its question when something differs), then
// the About box.
class StartUpGreeting final : public QObject {
public:
    // Runs once, queued behind the first paint of `page`.
    void Watch(QWidget& page);
    // Runs now, unless it ran already.
    void Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> watched;
    bool queued = false;
    bool done = false;
};
