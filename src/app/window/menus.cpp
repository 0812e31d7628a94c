#include "app/window/menus.h"

#include "commands/command_table.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

Menus::Menus(QMenuBar& bar, RunCommand run, Enabling enabling, QObject* parent)
    : QObject(parent), bar(bar), run(std::move(run)), enabling(std::move(enabling)) {
    for (const char* title : menuPopups) {
        QMenu* menu = bar.addMenu(QString::fromLatin1(title));
        popUps.append(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { EnableMenu(*menu); });
    }
    for (const CommandRow& row : commandTable) {
        QMenu* menu = popUps.value(row.popup);
        if (!menu) continue;
        if (row.number == 0) {
            menu->addSeparator();
            continue;
        }
        // Qt shows what follows the tab at the right, as the shortcut.
        QAction* action = menu->addAction(QString::fromLatin1(row.label));
        action->setData(row.number);
        const uint16_t command = row.number;
        connect(action, &QAction::triggered, this, [this, command] { this->run(command); });
        actions[command] = action;
    }
    editMenu = popUps.value(editPopupIndex);
    bar.installEventFilter(this);
}

QMenu* Menus::FirstOfClashing(const QKeySequence& altKey) const {
    QMenu* first = nullptr;
    int sharing = 0;
    for (QMenu* menu : popUps) {
        if (QKeySequence::mnemonic(menu->title()) != altKey) continue;
        if (!first) first = menu;
        ++sharing;
    }
    return sharing > 1 ? first : nullptr;
}

bool Menus::eventFilter(QObject* watched, QEvent* event) {
    // "&File" and "E&ffects" share Alt+F, and Qt takes turns between menus whose mnemonics
    // clash: through the shortcut, and through the letter once the bar has the keyboard (after
    // Escape closed a menu). The first of them opens every time, so that Alt+F, X always means
    // Exit; the others stay reachable by their titles and the arrow keys.
    if (watched != &bar) return QObject::eventFilter(watched, event);
    QMenu* menu = nullptr;
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous()) menu = FirstOfClashing(shortcut->key());
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers others =
            key->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier);
        if (others == Qt::NoModifier && key->text().size() == 1)
            menu = FirstOfClashing(QKeySequence(Qt::ALT | Qt::Key(key->key())));
    }
    if (!menu) return QObject::eventFilter(watched, event);
    bar.setActiveAction(menu->menuAction());
    return true;
}

QAction* Menus::Action(uint16_t command) const {
    auto found = actions.find(command);
    return found == actions.end() ? nullptr : found->second;
}

void Menus::EnableMenu(QMenu& menu) {
    const std::function<bool(uint16_t)> enabled = enabling();
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        action->setEnabled(enabled && enabled(static_cast<uint16_t>(action->data().toUInt())));
    }
}

void Menus::PopUpEdit(const QPoint& globalPos) {
    // aboutToShow applies the rule; a chosen item runs through `run` before exec returns.
    if (editMenu) editMenu->exec(globalPos);
}
