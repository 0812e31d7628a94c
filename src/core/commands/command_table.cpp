// The table of commands: what each menu item says, when it can be chosen and what it runs.
#include "commands/command_table.h"

#include "document/document.h"
#include "edit/clip_commands.h"
#include "edit/edit_commands.h"
#include "edit/effects.h"
#include "exchange/mail.h"
#include "files/doc_files.h"
#include "files/doc_filing.h"
#include "ports/command_port.h"
#include "ports/doc_window_port.h"

namespace {
// New and Open show their document normally, so a maximized or minimized window is restored.
void New(Document*, const CommandRow&) {
    // The window is restored only when DocumentNew reports success. The port is tested here rather
    // than by usesPort in the row, so New still makes a document when no command port is
    // installed.
    Error error = 0;
    if (DocumentNew(error) && CommandsPort()) CommandsPort()->ShowNormal();
}
void Open(Document*, const CommandRow&) {
    // Zero means a document was opened; after any other result the window keeps its present state.
    if (DocumentOpenDialog() == 0 && CommandsPort()) CommandsPort()->ShowNormal();
}
void Save(Document* document, const CommandRow&) {
    DocumentSave(*document);
}
void SaveAs(Document* document, const CommandRow&) {
    DocumentSaveAsDialog(*document);
}
// With no document there is no question to ask: the program just ends.
void Exit(Document* document, const CommandRow&) {
    // Null can arrive here because the Exit row sets withoutDocument.
    if (document)
        DocumentClose(*document, true);
    else if (DocumentWindow())
        DocumentWindow()->Quit();
}
void Undo(Document* document, const CommandRow&) {
    DocumentUndo(*document);
}
void StepBack(Document* document, const CommandRow&) {
    DocumentStepBack(*document);
}
void StepForward(Document* document, const CommandRow&) {
    DocumentStepForward(*document);
}
// The floating page goes only when its copy reached the clipboard.
void Cut(Document* document, const CommandRow&) {
    if (DocumentCopyCommand(*document) == 0) DocumentClear(*document);
}
void Copy(Document* document, const CommandRow&) {
    DocumentCopyCommand(*document);
}
void Paste(Document* document, const CommandRow&) {
    DocumentPasteCommand(*document);
}
void Clear(Document* document, const CommandRow&) {
    DocumentClear(*document);
}
void SelectAll(Document* document, const CommandRow&) {
    DocumentSelAll(*document);
}
void SendEmail(Document* document, const CommandRow&) {
    DocumentToClient(*document);
}
void Dimensions(Document* document, const CommandRow&) {
    // Neither pointer is tested: the row sets usesPort and leaves withoutDocument false, so
    // RunCommand returns before this call when the port or the document is absent. Calling the
    // handler by another path needs the same two checks.
    CommandsPort()->Dimensions(*document);
}
void Preferences(Document* document, const CommandRow&) {
    CommandsPort()->Preferences(*document);
}
// One handler serves all the effect rows; the row passed in tells them apart by its effect code.
void Effect(Document* document, const CommandRow& row) {
    DocumentTransform(*document, row.effect);
}
void HelpContents(Document*, const CommandRow&) {
    // The document is unused, yet the row does not set withoutDocument, so the command still needs
    // one to be open.
    CommandsPort()->HelpContents();
}
void About(Document*, const CommandRow&) {
    CommandsPort()->About();
}

// The values index popupTitles, so both must keep the same order, and edit must stay 1 to agree
// with editPopupIndex.
enum Popup : int8_t { file, edit, email, effects, help };
using enum CommandRule;

// The null label and run are never used through FindCommand, which refuses number 0; code that
// walks commandTable itself must test the number first.
constexpr CommandRow Separator(Popup popup) {
    return CommandRow{0, popup, nullptr, always, nullptr};
}
// The two false values are withoutDocument and usesPort, spelled out only to reach the effect
// field behind them.
constexpr CommandRow EffectRow(uint16_t number, const char* label, EffectCode effect) {
    return CommandRow{number, effects, label, transform, Effect, false, false, effect};
}

// The trailing flags are withoutDocument, then usesPort. The text after a tab is working data,
// since AcceleratorOf parses it: changing "Ctrl+S" in a label changes the key as well. If two rows
// spelled the same accelerator, the earlier one would win.
constexpr CommandRow rows[] = {
    {commandNew, file, "&New\tCtrl+N", always, New, true},
    {commandOpen, file, "&Open...\tCtrl+O", always, Open, true},
    Separator(file),
    {commandSave, file, "&Save\tCtrl+S", always, Save},
    {commandSaveAs, file, "Save &As...", always, SaveAs},
    Separator(file),
    {commandExit, file, "E&xit", always, Exit, true},

    {commandUndo, edit, "&Undo\tCtrl+Z", changed, Undo},
    {commandStepBack, edit, "Step &Back\tCtrl+Alt+Z", stepBack, StepBack},
    {commandStepForward, edit, "Step &Forward\tCtrl+Y", stepForward, StepForward},
    Separator(edit),
    {commandCut, edit, "Cu&t\tCtrl+X", copy, Cut},
    {commandCopy, edit, "&Copy\tCtrl+C", copy, Copy},
    {commandPaste, edit, "&Paste\tCtrl+V", paste, Paste},
    {commandClear, edit, "Cl&ear\tDel", copy, Clear},
    Separator(edit),
    {commandSelectAll, edit, "Select &All\tCtrl+A", always, SelectAll},

    {commandSendEmail, email, "&Send Email\tCtrl+E", always, SendEmail},
    Separator(email),
    {commandDimensions, email, "&Dimensions...\tCtrl+D", always, Dimensions, false, true},
    {commandPreferences, email, "&Preferences...", always, Preferences, false, true},

    EffectRow(commandInvert, "In&vert", effectInvert),
    Separator(effects),
    EffectRow(commandFlipHorizontal, "Flip &Horizontal", effectFlipHorizontal),
    EffectRow(commandFlipVertical, "Flip &Vertical", effectFlipVertical),
    Separator(effects),
    EffectRow(commandRotateRight, "Rotate &Right", effectRotateRight),
    EffectRow(commandRotateLeft, "Rotate &Left", effectRotateLeft),
    EffectRow(commandRotate180, "Rotate &180", effectRotate180),
    Separator(effects),
    EffectRow(commandExplode, "&Explode", effectExplode),
    EffectRow(commandImplode, "&Implode", effectImplode),

    {commandHelpContents, help, "Contents...\tF1", always, HelpContents, false, true},
    Separator(help),
    {commandAbout, help, "About Typloom...", always, About, false, true},
};

// One title for each Popup value, in the same order.
constexpr const char* popupTitles[] = {"&File", "&Edit", "E&mail", "E&ffects", "&Help"};
} // namespace

// Both spans only view the constant arrays above, which last as long as the program, so row
// pointers taken from them stay valid.
const std::span<const CommandRow> commandTable{rows};
const std::span<const char* const> menuPopups{popupTitles};

const CommandRow* FindCommand(uint16_t number) {
    // Without this test, 0 would find the first separator, whose run is null.
    if (number == 0) return nullptr;
    for (const CommandRow& row : rows)
        if (row.number == number) return &row;
    return nullptr;
}
