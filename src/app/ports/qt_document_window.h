#pragma once

#include "ports/doc_window_port.h"

class MainWindow;

// What the document lifecycle asks of the one main window, on MainWindow.
class QtDocumentWindow final : public DocumentWindowPort {
public:
    explicit QtDocumentWindow(MainWindow& window) : window(window) {}

    ViewPort* View() override;
    void SetTitle(const std::string& title) override;
    AlertAnswer AskYesNoCancel(const std::string& title, const std::string& text) override;
    void Quit() override;

private:
    MainWindow& window;
};
