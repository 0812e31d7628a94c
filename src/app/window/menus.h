#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QPoint;

// The menu bar built from the core's table, and the Edit pop-up of the secondary button.
// Every item carries its command number; choosing one calls `run`. Before any menu opens,
// `enabling` gives the state of every item, so only live items can be chosen. Shortcut texts
// are shown after the tab; the keys themselves go through the core's accelerator table.
class Menus final : public QObject {
    Q_OBJECT
public:
    using RunCommand = std::function<void(uint16_t command)>;
    // Whether command `command` is enabled now; called for each item as its menu opens.
    using Enabling = std::function<std::function<bool(uint16_t)>()>;

    Menus(QMenuBar& bar, RunCommand run, Enabling enabling, QObject* parent = nullptr);

    // Shows the Edit menu as a context menu at `globalPos`.
    void PopUpEdit(const QPoint& globalPos);
    // Sets the enabled state of every item of `menu` by the rule.
    void EnableMenu(QMenu& menu);

    QMenu* EditMenu() const { return editMenu; }
    QAction* Action(uint16_t command) const;
    const QList<QMenu*>& PopUps() const { return popUps; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first pop-up whose mnemonic is `altKey`, when more than one has it; else null.
    QMenu* FirstOfClashing(const QKeySequence& altKey) const;

    QMenuBar& bar;
    RunCommand run;
    Enabling enabling;
    QList<QMenu*> popUps;
    QMenu* editMenu = nullptr;
    std::map<uint16_t, QAction*> actions;
};
