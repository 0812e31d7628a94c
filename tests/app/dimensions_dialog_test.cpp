/*
 * Builds the dimensions dialog over a small drawing and works it as a user would, typing into its
 * fields and clicking its buttons, which are looked up by object name. The outcome is read from
 * the dialog's result and visibility, from the recorded messages and from the document's page. The
 * page starts 3 columns wide and 2 rows high, the size the tests measure changes against.
 */
#include "app/dialogs/dimensions_dialog.h"
#include "document/document.h"

#include "page_text.h"
#include "recording_messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DimensionsDialogTest : public ::testing::Test {
protected:
    // The page is filled before the dialog is built, because the dialog already shows the page's
    // size before it is opened.
    void SetUp() override {
        document.now.back = PageFromRows({"abc", "def"});
        made = std::make_unique<DimensionsDialog>(document, nullptr);
    }

    QLineEdit* Field(const char* name) { return dialog().findChild<QLineEdit*>(name); }
    DimensionsDialog& dialog() { return *made; }
    void Press(const char* name) {
        QPushButton* button = dialog().findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    RecordingMessages messages;
    Document document;
    // Declared after the document, so the dialog is destroyed before the document it was given.
    std::unique_ptr<DimensionsDialog> made;
};

TEST_F(DimensionsDialogTest, ShowsTheTitleTheSizeAndTheHint) {
    EXPECT_EQ(dialog().windowTitle(), "Document Dimensions");
    ASSERT_NE(Field("columns"), nullptr);
    ASSERT_NE(Field("rows"), nullptr);
    EXPECT_EQ(Field("columns")->text(), "3");
    EXPECT_EQ(Field("rows")->text(), "2");
    QLabel* hint = dialog().findChild<QLabel*>("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().startsWith("To ensure your eMail can be clearly read"));
    EXPECT_TRUE(hint->text().endsWith("automatically increased if necessary."));
    EXPECT_TRUE(dialog().findChild<QPushButton*>("ok")->isDefault());
    EXPECT_EQ(dialog().findChild<QPushButton*>("ok")->text(), "OK");
    EXPECT_EQ(dialog().findChild<QPushButton*>("cancel")->text(), "Cancel");
    QStringList labels;
    for (QLabel* label : dialog().findChildren<QLabel*>())
        if (label != hint) labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Columns :", "Rows :"}));
}

// Both fields are wrong, 0 and -5, yet one click corrects both to 1 with a single message. The
// corrected values are not applied: the drawing is still 3 wide.
TEST_F(DimensionsDialogTest, OutOfRangeFieldsAreCorrectedAndTheDialogStays) {
    dialog().show();
    Field("columns")->setText("0");
    Field("rows")->setText("-5");
    Press("ok");
    EXPECT_EQ(Field("columns")->text(), "1");
    EXPECT_EQ(Field("rows")->text(), "1");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(document.now.back.width, 3);
}

// Going from 3 x 2 to 5 x 1 drops the row "def" and adds two empty columns, which read back as
// dots.
TEST_F(DimensionsDialogTest, OkResizesTheDrawingAndCloses) {
    dialog().show();
    Field("columns")->setText("5");
    Field("rows")->setText("1");
    Press("ok");
    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(PageRows(document.now.back), std::vector<std::string>{"abc.."});
    EXPECT_TRUE(messages.shown.empty());
}

// The typed 9 must not reach the page, nor may the document be marked as changed.
TEST_F(DimensionsDialogTest, CancelChangesNothing) {
    dialog().show();
    Field("columns")->setText("9");
    Press("cancel");
    EXPECT_EQ(dialog().result(), QDialog::Rejected);
    EXPECT_EQ(document.now.back.width, 3);
    EXPECT_FALSE(document.windowDirty);
}

} // namespace
