/*
 * Builds the preferences form and moves values between its widgets and `newPrefs`, a working copy
 * shared with the edit code rather than owned by the dialog. Swatches and the check box write to
 * that copy as soon as they are used, while the text fields and the two lists are read only on OK.
 * The default buttons change the copy and then refill the whole form from it. On OK the entries
 * and the copy go together to PrefsDialogOK, whose answer decides whether the dialog closes.
 */
#include "app/dialogs/preferences_dialog.h"

#include "app/dialogs/colour_swatch.h"
#include "app/ports/qt_text.h"
#include "app/ports/window_placing.h"
#include "edit/prefs_dialog.h"
#include "prefs/preferences.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QColor ToQColor(const Colour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* Note(const char* text, QWidget* parent, bool centred) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QLineEdit* NumberEdit(QWidget* parent, const char* name) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
    return edit;
}

// Adapts Qt's dialog to the ChooseColour signature; the empty title leaves Qt's own. A cancelled
// dialog gives an invalid colour, which Choose relies on.
QColor QtChooser(const QColor& initial, QWidget* owner) {
    return QColorDialog::getColor(initial, owner, QString());
}

} // namespace

// The document is only kept here and passed on when OK is pressed. The Qt chooser is the default
// and is looked up at each click, so SetColourChooser also works after construction.
PreferencesDialog::PreferencesDialog(Document* document, QWidget* owner)
    : QDialog(owner), document(document), chooseColour(QtChooser) {
    setWindowTitle(QStringLiteral("Preferences"));
    // Starts every dialog from the settings in effect, dropping whatever a cancelled one left in
    // the copy. It has to precede ShowItems, which reads the copy.
    newPrefs = preferences;

    auto* layout = new QGridLayout(this);

    auto* dimensions = new QGroupBox(QStringLiteral("New Document Dimensions"), this);
    auto* dimensionsLayout = new QGridLayout(dimensions);
    columns = NumberEdit(dimensions, "columns");
    rows = NumberEdit(dimensions, "rows");
    auto* columnsLabel = new QLabel(QStringLiteral("Columns :"), dimensions);
    auto* rowsLabel = new QLabel(QStringLiteral("Rows :"), dimensions);
    columnsLabel->setBuddy(columns);
    rowsLabel->setBuddy(rows);
    dimensionsLayout->addWidget(columnsLabel, 0, 0);
    dimensionsLayout->addWidget(columns, 0, 1);
    dimensionsLayout->setColumnStretch(2, 1);
    dimensionsLayout->addWidget(rowsLabel, 0, 3);
    dimensionsLayout->addWidget(rows, 0, 4);
    auto* hint = Note("To ensure your eMail can be clearly read on all systems, use 74 columns or "
                      "less. During drawing, the number of rows will be automatically increased "
                      "if necessary.",
                      dimensions, false);
    hint->setObjectName(QStringLiteral("hint"));
    dimensionsLayout->addWidget(hint, 1, 0, 1, 5);

    auto* colours = new QGroupBox(QStringLiteral("Colors"), this);
    auto* coloursLayout = new QGridLayout(colours);
    ruler = Named(new ColourSwatch(colours), "rulerColor");
    background = Named(new ColourSwatch(colours), "backColor");
    foreground = Named(new ColourSwatch(colours), "foreColor");
    // The order here is the order of the rows, and each label's buddy is the swatch beside it.
    const std::pair<const char*, ColourSwatch*> swatches[] = {
        {"Ruler :", ruler}, {"Background :", background}, {"Foreground :", foreground}};
    int row = 0;
    for (const auto& [text, swatch] : swatches) {
        auto* label = new QLabel(QString::fromLatin1(text), colours);
        label->setBuddy(swatch);
        coloursLayout->addWidget(label, row, 0);
        coloursLayout->addWidget(swatch, row, 1);
        ++row;
    }
    coloursLayout->setColumnStretch(1, 1);
    // Each handler pairs a swatch with the field of `newPrefs` it shows. The field is passed by
    // reference, so Choose can write the new colour straight into the copy.
    connect(ruler, &QPushButton::clicked, this, [this] { Choose(*ruler, newPrefs.rulerColor); });
    connect(background, &QPushButton::clicked, this,
            [this] { Choose(*background, newPrefs.backColor); });
    connect(foreground, &QPushButton::clicked, this,
            [this] { Choose(*foreground, newPrefs.foreColor); });

    auto* displayFont = new QGroupBox(QStringLiteral("Display Font"), this);
    auto* fontLayout = new QGridLayout(displayFont);
    fonts = Named(new QComboBox(displayFont), "displayFont");
    for (const std::string& name : PrefsFontNames()) fonts->addItem(FromUtf8(name));
    sizes = Named(new QComboBox(displayFont), "displaySize");
    for (const std::string& size : PrefsSizeNames()) sizes->addItem(FromUtf8(size));
    // Nothing chosen until the preferences say what: a face that is not listed stays unchosen.
    fonts->setCurrentIndex(-1);
    // Needed for both lists, because a combo box selects the first item added to it while empty.
    sizes->setCurrentIndex(-1);
    fontLayout->addWidget(fonts, 0, 0);
    fontLayout->addWidget(sizes, 0, 1);
    fontLayout->setColumnStretch(0, 1);
    fontLayout->addWidget(Note("Only fixed width fonts can be used.", displayFont, true), 1, 0, 1,
                          2);

    auto* sets = new QGroupBox(QStringLiteral("Character Sets"), this);
    auto* setsLayout = new QVBoxLayout(sets);
    auto* charactersLabel = new QLabel(QStringLiteral("Characters to use for Pictures :"), sets);
    pictureCharacters = Named(new QLineEdit(sets), "grayscaleCharacters");
    pictureCharacters->setMaxLength(maxPrefsText);
    charactersLabel->setBuddy(pictureCharacters);
    allowNonASCII =
        Named(new QCheckBox(QStringLiteral("Allow non-ASCII characters"), sets), "allowNonASCII");
    setsLayout->addWidget(charactersLabel);
    setsLayout->addWidget(pictureCharacters);
    setsLayout->addWidget(Note("These characters will be sampled in the display font to "
                               "determine their darkness.",
                               sets, true));
    setsLayout->addWidget(allowNonASCII);
    setsLayout->addWidget(Note("In messages not being sent to a PC, non- ASCII characters may "
                               "emerge garbled.",
                               sets, true));
    // Captures nothing, as `newPrefs` is not a member. The handler also runs when ShowItems
    // changes the box, and then writes back the state just shown.
    connect(allowNonASCII, &QCheckBox::toggled, this,
            [](bool checked) { newPrefs.allowNonASCII = checked ? 1 : 0; });

    auto* prefixLabel = new QLabel(QStringLiteral("Message Prefix :"), this);
    prefix = Named(new QLineEdit(this), "messagePrefix");
    prefix->setMaxLength(maxPrefsText);
    prefixLabel->setBuddy(prefix);
    auto* prefixRow = new QHBoxLayout;
    prefixRow->addWidget(prefixLabel);
    prefixRow->addWidget(prefix, 1);

    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "cancel");
    auto* defaultA = Named(new QPushButton(QStringLiteral("Default A"), this), "defaultA");
    auto* defaultB = Named(new QPushButton(QStringLiteral("Default B"), this), "defaultB");
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "ok");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cancel, defaultA, defaultB, ok}) buttons->addWidget(button);

    layout->addWidget(dimensions, 0, 0);
    layout->addWidget(displayFont, 0, 1);
    layout->addWidget(colours, 1, 0);
    layout->addWidget(sets, 1, 1);
    layout->addLayout(prefixRow, 2, 0, 1, 2);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // A wrapping label can shrink to a narrow, tall column; this keeps its lines about 36 average
    // characters long.
    hint->setMinimumWidth(fontMetrics().averageCharWidth() * 36);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The defaults go into the copy first and the form is then refilled from it. Text typed but
    // not yet confirmed with OK is replaced by what the copy holds.
    connect(defaultA, &QPushButton::clicked, this, [this] {
        PrefsDefaultA(newPrefs);
        ShowItems();
    });
    connect(defaultB, &QPushButton::clicked, this, [this] {
        PrefsDefaultB(newPrefs);
        ShowItems();
    });
    connect(ok, &QPushButton::clicked, this, &PreferencesDialog::Ok);

    // Comes last, since it writes to every input widget and those pointers are null until the code
    // above has made them.
    ShowItems();
}

// Refills the form from `newPrefs`; it must run after any change to the copy that was not made
// through the widget itself.
void PreferencesDialog::ShowItems() {
    std::vector<std::string> names;
    // The names are read back from the list itself, so the font index that comes back is a
    // position in this very list.
    for (int i = 0; i < fonts->count(); ++i) names.push_back(ToUtf8(fonts->itemText(i)));
    const PrefsItems items = ShowPreferencesItems(newPrefs, names);
    columns->setText(FromUtf8(items.columns));
    rows->setText(FromUtf8(items.rows));
    pictureCharacters->setText(FromUtf8(items.pictureCharacters));
    prefix->setText(FromUtf8(items.messagePrefix));
    // A font or size that is not in the list leaves the choice as it was.
    if (items.fontIndex >= 0) fonts->setCurrentIndex(items.fontIndex);
    // Again -1 is not passed on: setting it would clear a choice already made.
    if (items.sizeIndex >= 0) sizes->setCurrentIndex(items.sizeIndex);
    allowNonASCII->setChecked(items.allowNonASCII);
    ruler->SetColour(ToQColor(newPrefs.rulerColor));
    background->SetColour(ToQColor(newPrefs.backColor));
    foreground->SetColour(ToQColor(newPrefs.foreColor));
}

// `colour` is a field of the working copy, so a choice made here takes effect only with OK,
// although the swatch changes at once.
void PreferencesDialog::Choose(ColourSwatch& swatch, Colour& colour) {
    const QColor chosen = chooseColour(ToQColor(colour), this);
    // The user cancelled: both the copy and the swatch keep the old colour.
    if (!chosen.isValid()) return;
    // red(), green() and blue() lie in 0 to 255, so the casts lose nothing. The fourth member is
    // set to 0, and any alpha of the chosen colour is dropped.
    colour = Colour{static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                    static_cast<uint8_t>(chosen.blue()), 0};
    swatch.SetColour(ToQColor(colour));
}

// Gathers what the widgets hold at this moment; colours and the check box are not collected, as
// they are in `newPrefs` already.
void PreferencesDialog::Ok() {
    PrefsEntries entries;
    entries.columns = ToUtf8(columns->text());
    entries.rows = ToUtf8(rows->text());
    entries.pictureCharacters = ToUtf8(pictureCharacters->text());
    entries.messagePrefix = ToUtf8(prefix->text());
    entries.fontName = ToUtf8(fonts->currentText());
    // With nothing chosen in a list, the index is -1 and the current text is empty, and they are
    // passed on like that.
    entries.sizeIndex = sizes->currentIndex();
    const bool close = PrefsDialogOK(document, newPrefs, entries);
    // The number fields show what was corrected, whether or not the dialog stays.
    columns->setText(FromUtf8(entries.columns));
    // Unlike the two number fields, the other entries are not written back, so the user's text
    // stays as typed.
    rows->setText(FromUtf8(entries.rows));
    if (close) accept();
}

void PreferencesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the desktop's work area, not over the window.
    if (centred) return;
    // Only the first showing places the dialog; shown again, it stays where the user moved it.
    centred = true;
    // Done after the base class has handled the event, with the size that includes the window
    // frame where it is known.
    CentreOnWorkArea(*this, frameGeometry().size());
}

// Blocks until the dialog is closed; by then an accepted copy has been dealt with in Ok, so the
// result of exec is not needed.
void DoPreferencesDialog(Document& document, QWidget* owner) {
    PreferencesDialog dialog(&document, owner);
    dialog.exec();
}
