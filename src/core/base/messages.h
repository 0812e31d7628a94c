#pragma once

#include <string>

// The messages port: the program's message boxes. Texts are UTF-8. A box has no owner window
// and the program's name as its title.
enum class AlertIcon { none, error, warning, question, information };
enum class AlertButtons { ok, yesNo, yesNoCancel };
enum class AlertAnswer { ok, yes, no, cancel };

class MessagesPort {
public:
    virtual ~MessagesPort() = default;
    virtual AlertAnswer Alert(AlertIcon icon, AlertButtons buttons, const std::string& text) = 0;
};

// The port in use; the application installs its Qt implementation at start, tests a double.
// With none installed, alerts are written to standard error and answered "cancel".
MessagesPort& Messages();
void SetMessagesPort(MessagesPort* port);

// An OK box.
void ShowAlert(AlertIcon icon, const std::string& text);
// An OK box with string-table text `number`.
void ShowString(int number, AlertIcon icon = AlertIcon::error);
