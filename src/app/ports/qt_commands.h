#pragma once

#include "ports/command_port.h"

class MainWindow;

// The commands' dialogs and windows, owned by the one main window.
class QtCommands final : public CommandPort {
public:
    explicit QtCommands(MainWindow& window) : window(window) {}

    void ShowNormal() override;
    void Dimensions(Document& document) override;
    void Preferences(Document& document) override;
    void HelpContents() override;
    void About() override;

private:
    MainWindow& window;
};
