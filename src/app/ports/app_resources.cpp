#include "app/ports/app_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the registration function in the enclosing namespace, so this
// stays at file scope.
static void RegisterAppResources() {
    Q_INIT_RESOURCE(typloom);
    Q_INIT_RESOURCE(options);
    Q_INIT_RESOURCE(about);
    Q_INIT_RESOURCE(help);
}

void LoadAppResources() {
    static const bool loaded = (RegisterAppResources(), true);
    (void)loaded;
}
