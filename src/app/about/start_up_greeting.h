#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// What start-up shows once the document's first frame is on the screen, so that neither
// slows it: the file-type association check (with its question when something differs), then
// the About box.
class StartUpGreeting final : public QObject {
public:
    // Watches `page` for its first paint; watch before the window is shown.
    void Watch(QWidget& page);
    // Start-up has done the rest of its steps (whose own questions may have painted the page
    // already): from now on, the first paint, or one seen before, queues Run.
    void Arm();
    // Runs now, unless it ran already.
    void Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Queue();

    QPointer<QWidget> watched;
    bool painted = false;
    bool armed = false;
    bool queued = false;
    bool done = false;
};
