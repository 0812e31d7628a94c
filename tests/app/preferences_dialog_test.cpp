// The Preferences dialog on the offscreen platform: what it shows, its checks and messages,
// and what OK and Cancel put into effect.
#include "app/dialogs/colour_swatch.h"
#include "app/dialogs/preferences_dialog.h"
#include "app/ports/qt_fonts.h"
#include "base/strings.h"
#include "document/document.h"
#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/preferences.h"

#include "fake_fonts.h"
#include "page_text.h"
#include "recording_messages.h"
#include "recording_view.h"
#include "saved_font_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Drives a PreferencesDialog through its widgets and checks the messages it shows, the global
// preferences it writes and the repainting it asks for. SetUp saves the global font state and
// computes the font tables from fake fonts; a test then calls Open, changes widgets found by
// object name and presses OK or Cancel. The dialog is shown without running modally, so a press
// takes effect at once and its result can be read on the next line. One last test stands outside
// the fixture and uses the system's fonts.
class PreferencesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving comes first because TearDown, and with it Restore, runs even when one of the
        // ASSERTs below stops SetUp.
        saved.Save();
        fonts.families = {
            {"Arial", false}, {"Courier", true}, {"Courier New", true}, {"Wide Mono", true}};
        // Wide Mono says it is fixed pitch but its "w" is wider than its space.
        fonts.faceAdvances["Wide Mono"] = fonts.advances;
        fonts.faceAdvances["Wide Mono"]['w'] = 12;
        // The number passed varies with the code, to give characters of different darkness, and
        // repeats every 40 codes: 33, 73 and 113 all get 33. Space, code 32, is left out.
        for (int code = 33; code < 128; ++code)
            fonts.glyphs[static_cast<uint8_t>(code)] = FakeFonts::PixelsGlyph(code % 40, 8);
        ASSERT_EQ(CalculateFontNames(), 0u);
        ASSERT_EQ(CalculateFontGrays(), 0u);
        CalculateGrayChars();
        document.now.back = PageFromRows({"abc"});
        document.view.window = &view;
    }
    void TearDown() override {
        made.reset();
        saved.Restore();
    }

    // Sets the dialog that Find, Edit and Press work on, so it must come before them. A second
    // call builds the new dialog first and then destroys the old one.
    PreferencesDialog& Open() {
        made = std::make_unique<PreferencesDialog>(&document, nullptr);
        made->show();
        return *made;
    }
    // Looks a child up by type and object name, so renaming a widget in the dialog means renaming
    // it here. A failed lookup is reported by name and gives null.
    template <typename Widget> Widget* Find(const char* name) {
        Widget* widget = made->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }
    void Press(const char* name) { Find<QPushButton>(name)->click(); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown) texts.push_back(shown.text);
        return texts;
    }
    static std::string Text(int number) { return StringText(number); }

    FakeFonts fonts;
    RecordingMessages messages;
    RecordingView view;
    Document document;
    std::unique_ptr<PreferencesDialog> made;

private:
    SavedFontState saved;
};

TEST_F(PreferencesDialogTest, ShowsEverySettingAndItsTexts) {
    preferences.defaultWidth = 60;
    preferences.defaultHeight = 30;
    preferences.displaySize = 11;
    Open();
    EXPECT_EQ(made->windowTitle(), "Preferences");
    EXPECT_EQ(Edit("columns")->text(), "60");
    EXPECT_EQ(Edit("rows")->text(), "30");
    EXPECT_EQ(Edit("messagePrefix")->text(), "Please view in a fixed-width font such as Courier.");
    EXPECT_EQ(Edit("grayscaleCharacters")->text(), " `'~!:;=*&%j3$S84UAR#@HNM");
    EXPECT_FALSE(Find<QCheckBox>("allowNonASCII")->isChecked());
    EXPECT_EQ(Find<QCheckBox>("allowNonASCII")->text(), "Allow non-ASCII characters");

    // Only the families that pass the fixed-width test, and the sizes 6 to 14.
    QComboBox* fontList = Find<QComboBox>("displayFont");
    QStringList names;
    for (int i = 0; i < fontList->count(); ++i) names << fontList->itemText(i);
    // Arial does not claim a fixed pitch and Wide Mono fails on its wide "w", so two of the four
    // families remain.
    EXPECT_EQ(names, (QStringList{"Courier", "Courier New"}));
    EXPECT_EQ(fontList->currentText(), "Courier New");
    QComboBox* sizeList = Find<QComboBox>("displaySize");
    ASSERT_EQ(sizeList->count(), 9);
    EXPECT_EQ(sizeList->itemText(0), "6");
    EXPECT_EQ(sizeList->itemText(8), "14");
    EXPECT_EQ(sizeList->currentText(), "11");

    QStringList groups, labels, buttons;
    for (QGroupBox* box : made->findChildren<QGroupBox*>()) groups << box->title();
    for (QLabel* label : made->findChildren<QLabel*>()) labels << label->text();
    // A colour swatch is itself a QPushButton and would otherwise appear among the captions.
    for (QPushButton* button : made->findChildren<QPushButton*>())
        if (!qobject_cast<ColourSwatch*>(button)) buttons << button->text();
    EXPECT_EQ(groups,
              (QStringList{"New Document Dimensions", "Colors", "Display Font", "Character Sets"}));
    for (const char* label :
         {"Columns :", "Rows :", "Ruler :", "Background :", "Foreground :", "Message Prefix :",
          "Only fixed width fonts can be used.", "Characters to use for Pictures :",
          "These characters will be sampled in the display font to determine their darkness.",
          "In messages not being sent to a PC, non- ASCII characters may emerge garbled."})
        EXPECT_TRUE(labels.contains(label)) << label;
    EXPECT_EQ(buttons, (QStringList{"Cancel", "Default A", "Default B", "OK"}));
    EXPECT_TRUE(Find<QPushButton>("ok")->isDefault());
    EXPECT_EQ(Find<ColourSwatch>("rulerColor")->Colour(), QColor(192, 255, 255));
    EXPECT_EQ(Find<ColourSwatch>("backColor")->Colour(), QColor(255, 255, 255));
    EXPECT_EQ(Find<ColourSwatch>("foreColor")->Colour(), QColor(0, 0, 0));
}

TEST_F(PreferencesDialogTest, SizesOutOfRangeAreCorrectedWithOneMessage) {
    Open();
    // One value lies below the range and one above it. Each goes to its nearest limit, 1 and
    // 16000, and both share one message. This OK leaves the dialog open and the stored width at
    // 74.
    Edit("columns")->setText("0");
    Edit("rows")->setText("16001");
    Press("ok");
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(402)});
    EXPECT_EQ(Edit("columns")->text(), "1");
    EXPECT_EQ(Edit("rows")->text(), "16000");
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(preferences.defaultWidth, 74);

    Press("ok");
    EXPECT_EQ(made->result(), QDialog::Accepted);
    EXPECT_EQ(preferences.defaultWidth, 1);
    EXPECT_EQ(preferences.defaultHeight, 16000);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(PreferencesDialogTest, PictureCharactersAreChecked) {
    struct Case {
        const char* characters;
        bool allowNonASCII;
        std::vector<int> messages;
    };
    // At least two different characters are needed, so "xx" fails like "x" with 403. With the box
    // unchecked, a character beyond ASCII gives 401. The checks are independent: two euro signs
    // break both rules and bring both messages.
    const Case cases[] = {
        {"x", false, {403}},
        {"xx", false, {403}},
        {"", false, {403}},
        {"x.", false, {}},
        {"\xe2\x82\xac.", false, {401}}, // the euro sign, code 128
        {"\xe2\x82\xac.", true, {}},
        {"\xe2\x82\xac\xe2\x82\xac", false, {401, 403}},
        {"\xe4\xb8\x80.", false, {401}}, // a character the code page has no byte for
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        Open();
        Find<QCheckBox>("allowNonASCII")->setChecked(c.allowNonASCII);
        Edit("grayscaleCharacters")->setText(QString::fromUtf8(c.characters));
        Press("ok");
        std::vector<std::string> expected;
        for (int number : c.messages) expected.push_back(Text(number));
        EXPECT_EQ(Shown(), expected) << c.characters;
        EXPECT_EQ(made->isVisible(), !c.messages.empty()) << c.characters;
    }
    // Accepted preferences carry over from case to case. The last two cases are refused, so what
    // remains is from the case before them: the euro sign as byte 0x80, and the flag that allows
    // it.
    EXPECT_EQ(static_cast<uint8_t>(preferences.grayscaleCharacters[0]), 0x80);
    EXPECT_EQ(preferences.allowNonASCII, 1);
}

TEST_F(PreferencesDialogTest, AllThreeFaultsAreShownInOrder) {
    Open();
    // Text that is no number is corrected to 1, just as 0 is. The lone euro sign breaks two rules
    // at once: it is not ASCII, and it is fewer than two characters.
    Edit("columns")->setText("abc");
    Edit("grayscaleCharacters")->setText(QString::fromUtf8("\xe2\x82\xac"));
    Press("ok");
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(401), Text(402), Text(403)}));
    EXPECT_EQ(Edit("columns")->text(), "1");
    EXPECT_TRUE(made->isVisible());
}

TEST_F(PreferencesDialogTest, CancelChangesNothing) {
    const Preferences before = preferences;
    Open();
    made->SetColourChooser([](const QColor&, QWidget*) { return QColor(10, 20, 30); });
    Find<ColourSwatch>("foreColor")->click();
    Press("defaultB");
    Edit("messagePrefix")->setText("changed");
    // Out of range on purpose: Cancel must not run the checks, or a message would appear.
    Edit("columns")->setText("0");
    Press("cancel");
    EXPECT_EQ(made->result(), QDialog::Rejected);
    EXPECT_TRUE(preferences == before);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(view.invalidated.empty());
}

TEST_F(PreferencesDialogTest, DefaultsShowTheWorkingCopyAgain) {
    Open();
    // This typed value must go: the default button refills the columns too, not just the font and
    // the characters.
    Edit("columns")->setText("33");
    Press("defaultB");
    EXPECT_EQ(Edit("columns")->text(), "74");
    EXPECT_EQ(Find<QComboBox>("displayFont")->currentText(), "Courier");
    EXPECT_EQ(Find<QComboBox>("displaySize")->currentText(), "10");
    EXPECT_EQ(Edit("grayscaleCharacters")->text(), QString::fromLatin1(defaultBChars));
    Press("defaultA");
    EXPECT_EQ(Find<QComboBox>("displayFont")->currentText(), "Courier New");
    EXPECT_EQ(Find<QComboBox>("displaySize")->currentText(), "9");
    EXPECT_EQ(Edit("grayscaleCharacters")->text(), QString::fromLatin1(defaultAChars));
}

TEST_F(PreferencesDialogTest, AColourChangeRepaintsWithoutMeasuringAgain) {
    Open();
    QColor offered;
    // Replaces the interactive colour chooser, which would wait for a user. The swatch hands over
    // its present colour as the starting one and takes on the colour returned.
    made->SetColourChooser([&offered](const QColor& initial, QWidget*) {
        offered = initial;
        return QColor(200, 0, 0);
    });
    Find<ColourSwatch>("foreColor")->click();
    EXPECT_EQ(offered, QColor(0, 0, 0));
    EXPECT_EQ(Find<ColourSwatch>("foreColor")->Colour(), QColor(200, 0, 0));
    // A cancelled chooser keeps the colour.
    made->SetColourChooser([](const QColor&, QWidget*) { return QColor(); });
    Find<ColourSwatch>("backColor")->click();
    EXPECT_EQ(Find<ColourSwatch>("backColor")->Colour(), QColor(255, 255, 255));

    Edit("grayscaleCharacters")->setText(" #");
    const int measured = fonts.drawCellsCalls;
    Press("ok");
    EXPECT_EQ(made->result(), QDialog::Accepted);
    EXPECT_EQ(preferences.foreColor, (Colour{200, 0, 0, 0}));
    EXPECT_EQ(preferences.backColor, (Colour{255, 255, 255, 0}));
    EXPECT_EQ(fonts.drawCellsCalls, measured);
    ASSERT_FALSE(view.invalidated.empty());
    EXPECT_EQ(view.invalidated.back(), (Rect{0, 0, view.clientWidth, view.clientHeight}));
    // The new picture characters are matched at once.
    EXPECT_EQ(grayChars[0], ' ');
    EXPECT_EQ(grayChars[255], '#');
}

TEST_F(PreferencesDialogTest, ANewFontIsMeasuredAndTheWindowLaidOutAgain) {
    Open();
    // Changed after SetUp has done its calculations, so the width of 10 and height of 20 checked
    // below come from measuring again on OK.
    fonts.metrics = FontMetrics{20, 10, 10, 15};
    Find<QComboBox>("displayFont")->setCurrentText("Courier");
    Find<QComboBox>("displaySize")->setCurrentText("12");
    const int measured = fonts.drawCellsCalls;
    Press("ok");
    EXPECT_EQ(std::string(preferences.displayFont.data()), "Courier");
    EXPECT_EQ(preferences.displaySize, 12);
    EXPECT_GT(fonts.drawCellsCalls, measured);
    EXPECT_EQ(fontWidth, 10);
    EXPECT_EQ(fontHeight, 20);
    EXPECT_FALSE(view.invalidated.empty());
}

TEST_F(PreferencesDialogTest, NothingChangedIsNotMeasuredOrRepainted) {
    Open();
    const int measured = fonts.drawCellsCalls;
    // OK accepts as usual, but writing back the same values must not count as a change.
    Press("ok");
    EXPECT_EQ(made->result(), QDialog::Accepted);
    EXPECT_EQ(fonts.drawCellsCalls, measured);
    EXPECT_TRUE(view.invalidated.empty());
}

TEST_F(PreferencesDialogTest, AFontNotInTheListIsLeftUnchosenAndKeptOnOk) {
    // Arial is not fixed width, so the list lacks it and has no current entry (-1). OK must then
    // keep the stored name rather than overwrite it with an empty choice.
    std::strcpy(preferences.displayFont.data(), "Arial");
    Open();
    EXPECT_EQ(Find<QComboBox>("displayFont")->currentIndex(), -1);
    const int measured = fonts.drawCellsCalls;
    Press("ok");
    EXPECT_EQ(made->result(), QDialog::Accepted);
    EXPECT_EQ(std::string(preferences.displayFont.data()), "Arial");
    EXPECT_EQ(fonts.drawCellsCalls, measured);
}

// The real font catalogue: the list offers exactly the families that passed the test.
TEST(PreferencesDialogFonts, TheListHoldsTheFixedWidthFamiliesOfTheSystem) {
    // No fixture restores the global font table for this test, so it keeps a copy itself.
    const std::vector<FontData> savedFonts = fontData;
    QtFonts qtFonts;
    SetFontsPort(&qtFonts);
    ASSERT_EQ(CalculateFontNames(), 0u);
    QStringList fixed;
    for (const FontData& font : fontData)
        if (font.fixed) fixed << QString::fromUtf8(font.name.data());
    PreferencesDialog dialog(nullptr, nullptr);
    QComboBox* list = dialog.findChild<QComboBox*>("displayFont");
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    EXPECT_EQ(names, fixed);
    // The system running the test must have Liberation Mono installed, or this check fails.
    EXPECT_TRUE(names.contains("Liberation Mono"));
    EXPECT_FALSE(names.contains("Liberation Sans"));
    EXPECT_FALSE(names.contains("Liberation Serif"));
    // The port must not keep pointing at qtFonts, which ends with this test. The count numFonts is
    // a separate global and is set again to agree with the restored table.
    SetFontsPort(nullptr);
    fontData = savedFonts;
    numFonts = static_cast<int16_t>(fontData.size());
}

} // namespace
