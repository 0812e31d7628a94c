#pragma once

#include "ports/command_port.h"

#include <string>
#include <vector>

// A command port that records what it was asked, by name, and installs itself while it lives.
class RecordingCommands final : public CommandPort {
public:
    RecordingCommands() { SetCommandPort(this); }
    ~RecordingCommands() override { SetCommandPort(nullptr); }
    RecordingCommands(const RecordingCommands&) = delete;
    RecordingCommands& operator=(const RecordingCommands&) = delete;

    void ShowNormal() override { called.push_back("showNormal"); }
    void Dimensions(Document&) override { called.push_back("dimensions"); }
    void Preferences(Document&) override { called.push_back("preferences"); }
    void HelpContents() override { called.push_back("help"); }
    void About() override { called.push_back("about"); }

    std::vector<std::string> called;
};
