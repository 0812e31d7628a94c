/*
 * Shows the drawing's size in two text fields and hands what is typed there to the edit code,
 * which decides whether the dialog may close. The dialog does no checking of its own: text goes
 * out as UTF-8, may come back changed, and is then put back into the fields.
 */
#include "app/dialogs/dimensions_dialog.h"

#include "app/ports/qt_text.h"
#include "document/document.h"
#include "edit/dimensions.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* NumberEdit(QWidget* parent, const char* name, const std::string& value) {
    auto* edit = new QLineEdit(FromUtf8(value), parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Room for seven digits in the field's own font, plus 8 pixels for its frame and margins.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
    return edit;
}

} // namespace

DimensionsDialog::DimensionsDialog(Document& document, QWidget* owner)
    : QDialog(owner), document(document) {
    setWindowTitle(QStringLiteral("Document Dimensions"));
    std::string columnsText, rowsText;
    // Must come before the fields are made, as they take their text when constructed.
    DimsDialogFields(document, columnsText, rowsText);

    auto* layout = new QGridLayout(this);
    auto* columnsLabel = new QLabel(QStringLiteral("Columns :"), this);
    columns = NumberEdit(this, "columns", columnsText);
    auto* rowsLabel = new QLabel(QStringLiteral("Rows :"), this);
    rows = NumberEdit(this, "rows", rowsText);
    columnsLabel->setBuddy(columns);
    rowsLabel->setBuddy(rows);

    auto* hint = new QLabel(FromUtf8(DimsDialogHint()), this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);

    layout->addWidget(columnsLabel, 0, 0);
    layout->addWidget(columns, 0, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(rowsLabel, 0, 3);
    layout->addWidget(rows, 0, 4);
    layout->addWidget(hint, 1, 0, 1, 5);
    layout->addWidget(cancel, 2, 0, 1, 2);
    layout->addWidget(ok, 2, 3, 1, 2);
    // About as wide as the hint's two sentences wrap nicely in.
    hint->setMinimumWidth(fontMetrics().averageCharWidth() * 44);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &DimensionsDialog::Ok);
    // With the first number selected, typing replaces it at once.
    columns->setFocus();
    columns->selectAll();
}

void DimensionsDialog::Ok() {
    std::string columnsText = ToUtf8(columns->text());
    std::string rowsText = ToUtf8(rows->text());
    // Both strings are passed to be rewritten in place, so they are compared with the fields
    // afterwards.
    const bool close = DimsDialogOK(document, columnsText, rowsText);
    // The fields show what was corrected, whether or not the dialog stays.
    if (FromUtf8(columnsText) != columns->text()) columns->setText(FromUtf8(columnsText));
    // Set only when different: setText drops the selection and the undo history and moves the
    // cursor to the end.
    if (FromUtf8(rowsText) != rows->text()) rows->setText(FromUtf8(rowsText));
    if (close) accept();
}

// The dialog lives on the stack, which works because exec returns only once it is closed.
void DocumentDimsDialog(Document& document, QWidget* owner) {
    // A dialog with a parent opens centred over it.
    DimensionsDialog dialog(document, owner);
    dialog.exec();
}
