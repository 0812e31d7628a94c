/*
 * Stands in for message boxes while it lives: a test queues answers beforehand, runs the code,
 * then checks which boxes were shown and in what order.
 */
#pragma once

#include "base/messages.h"

#include <deque>
#include <string>
#include <vector>

// A messages double: records every box and answers from a queue (default: ok / cancel).
class RecordingMessages final : public MessagesPort {
public:
    struct Shown {
        AlertIcon icon;
        AlertButtons buttons;
        std::string text;
    };

    RecordingMessages() { SetMessagesPort(this); }
    ~RecordingMessages() override { SetMessagesPort(nullptr); }

    AlertAnswer Alert(AlertIcon icon, AlertButtons buttons, const std::string& text) override {
        shown.push_back({icon, buttons, text});
        // Queued answers are used first in, first out, and aren't checked against the buttons the
        // box offers.
        if (!answers.empty()) {
            AlertAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == AlertButtons::ok ? AlertAnswer::ok : AlertAnswer::cancel;
    }

    std::vector<Shown> shown;
    std::deque<AlertAnswer> answers;
};
