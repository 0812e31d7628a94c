#pragma once

#include "ports/mail_port.h"

#include <string>
#include <vector>

// A mail double: records every URI handed over and answers `accept`.
class RecordingMail final : public MailPort {
public:
    RecordingMail() { SetMailPort(this); }
    ~RecordingMail() override { SetMailPort(nullptr); }

    bool Compose(const std::string& uri) override {
        uris.push_back(uri);
        return accept;
    }

    std::vector<std::string> uris;
    bool accept = true;
};
