#pragma once

struct Document;

// What the commands need of the window system and nothing else can give them: showing the
// window normally after New and Open, the Dimensions and Preferences dialogs, the help window
// and the About box. The application implements it once on its main window; tests install a
// recording double. With none installed, the four dialog commands are greyed and New and Open
// leave the window as it is.
class CommandPort {
public:
    virtual ~CommandPort() = default;
    // A new or opened document is shown normally: a maximized or minimized window is restored,
    // raised and painted at once.
    virtual void ShowNormal() = 0;
    virtual void Dimensions(Document& document) = 0;
    virtual void Preferences(Document& document) = 0;
    virtual void HelpContents() = 0;
    virtual void About() = 0;
};

CommandPort* CommandsPort();
void SetCommandPort(CommandPort* port);
