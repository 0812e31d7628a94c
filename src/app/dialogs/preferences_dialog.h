#pragma once

#include <QDialog>

#include <functional>

class ColourSwatch;
class QCheckBox;
class QComboBox;
class QLineEdit;
struct Colour;
struct Document;

// "Preferences": the settings that have no option button. It edits the working copy
// `newPrefs`; OK checks the entries (faults are shown and the dialog stays) and puts the copy
// into effect, Cancel drops it.
class PreferencesDialog final : public QDialog {
    Q_OBJECT
public:
    // The colour chooser: the colour chosen from `initial`, or an invalid colour when the user
    // cancelled. Tests put their own in place of Qt's.
    using ChooseColour = std::function<QColor(const QColor& initial, QWidget* owner)>;

    PreferencesDialog(Document* document, QWidget* owner);
    void SetColourChooser(ChooseColour chooser) { chooseColour = std::move(chooser); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowItems();
    void Choose(ColourSwatch& swatch, Colour& colour);
    void Ok();

    Document* document;
    ChooseColour chooseColour;
    QLineEdit* columns = nullptr;
    QLineEdit* rows = nullptr;
    ColourSwatch* ruler = nullptr;
    ColourSwatch* background = nullptr;
    ColourSwatch* foreground = nullptr;
    QLineEdit* prefix = nullptr;
    QComboBox* fonts = nullptr;
    QComboBox* sizes = nullptr;
    QLineEdit* pictureCharacters = nullptr;
    QCheckBox* allowNonASCII = nullptr;
    bool centred = false;
};

// Runs the dialog modally, owned by `owner` (the main window).
void DoPreferencesDialog(Document& document, QWidget* owner);
