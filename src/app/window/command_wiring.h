#pragma once

class MainWindow;

// Points the menu commands at the operations that carry them out. New and Open restore a
// maximized or minimized window first, as they show the document normally.
void WireCommandHandlers(MainWindow& window);
