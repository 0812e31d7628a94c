#include "app/cli/qt_editor_display.h"

#include "app/cli/editor_display.h"

#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::vector<HeldMessage> held;
bool connectionFailed = false;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The platform plug-ins say so before giving up: X11's "could not connect to display",
    // Wayland's "Failed to create wl_display".
    if (text.contains(QLatin1String("connect to display"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("wl_display")))
        connectionFailed = true;
    if (type == QtFatalMsg) {
        SayEditorCannotOpen(connectionFailed);
        std::fflush(stderr);
        // Qt aborts once a fatal message is handled; nothing is left to tidy up.
        _exit(1);
    }
    held.push_back({type, context.category ? context.category : "", text});
}

} // namespace

EditorDisplayGuard::EditorDisplayGuard() : previous(qInstallMessageHandler(Hold)) {}

EditorDisplayGuard::~EditorDisplayGuard() {
    Done();
}

void EditorDisplayGuard::Done() {
    if (done) return;
    done = true;
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previous) previous(message.type, context, message.text);
    }
    held.clear();
}
