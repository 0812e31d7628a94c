#pragma once

#include "ports/mail_port.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A mail double: records every URI handed over and answers `accept`.
class RecordingMail final : public MailPort {
public:
    RecordingMail() { SetMailPort(this); }
    ~RecordingMail() override { SetMailPort(nullptr); }

    bool Compose(const std::string& uri, std::function<void()> failedLater) override {
        uris.push_back(uri);
        lateFailure = std::move(failedLater);
        return accept;
    }

    std::vector<std::string> uris;
    bool accept = true;
    // What the port was told to call should the launcher fail afterwards.
    std::function<void()> lateFailure;
};
