/*
 * Each command is passed straight on: the two dialogs that work on a document are handed the main
 * window as well, while help and about take nothing.
 */
#include "app/ports/qt_commands.h"

#include "app/about/about_window.h"
#include "app/dialogs/dimensions_dialog.h"
#include "app/dialogs/preferences_dialog.h"
#include "app/help/help_window.h"
#include "app/window/main_window.h"

void QtCommands::ShowNormal() {
    window.ShowNormalNow();
}

void QtCommands::Dimensions(Document& document) {
    DocumentDimsDialog(document, &window);
}

void QtCommands::Preferences(Document& document) {
    DoPreferencesDialog(document, &window);
}

void QtCommands::HelpContents() {
    ShowHelpContents();
}

void QtCommands::About() {
    ShowAboutDialog();
}
