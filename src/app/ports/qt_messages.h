#pragma once

#include "base/messages.h"

// The message boxes on QMessageBox: no owner window, the program's name as title.
class QtMessages final : public MessagesPort {
public:
    AlertAnswer Alert(AlertIcon icon, AlertButtons buttons, const std::string& text) override;
};
