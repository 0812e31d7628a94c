/*
 * Holds back two start-up steps until the watched page has had a paint event and Arm was called,
 * in either order; whichever comes second queues Run on the event loop.
 */
#include "app/about/start_up_greeting.h"

#include "app/about/about_window.h"
#include "files/file_association.h"

#include <QEvent>
#include <QTimer>

void StartUpGreeting::Watch(QWidget& page) {
    watched = &page;
    page.installEventFilter(this);
}

void StartUpGreeting::Arm() {
    armed = true;
    if (painted) Queue();
}

bool StartUpGreeting::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        painted = true;
        if (armed) Queue();
    }
    return false;
}

void StartUpGreeting::Queue() {
    if (queued) return;
    queued = true;
    // The filter sees the paint before the page does; the zero timer lets that paint finish first.
    QTimer::singleShot(0, this, [this] { Run(); });
}

void StartUpGreeting::Run() {
    if (done) return;
    done = true;
    if (watched) watched->removeEventFilter(this);
    CheckFileMapping();
    ShowAboutDialog();
}
