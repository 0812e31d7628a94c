#include "about/start_up_greeting.h"

#include "about/about_window.h"
#include "files/file_association.h"

#include <QEvent>
#include <QTimer>

void StartUpGreeting::Watch(QWidget& page) {
    watched = &page;
    page.installEventFilter(this);
}

bool StartUpGreeting::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint && !queued) {
        queued = true;
        QTimer::singleShot(0, this, [this] { Run(); });
    }
    return false;
}

void StartUpGreeting::Run() {
    if (done) return;
    done = true;
    if (watched) watched->removeEventFilter(this);
    CheckFileMapping();
    ShowAboutDialog();
}
