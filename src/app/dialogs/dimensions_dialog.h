#pragma once

#include <QDialog>

class QLineEdit;
struct Document;

// "Document Dimensions": the columns and rows of the drawing. OK corrects fields that are out
// of range with one message and stays open; otherwise it resizes the drawing (an undo step)
// and closes.
class DimensionsDialog final : public QDialog {
    Q_OBJECT
public:
    DimensionsDialog(Document& document, QWidget* owner);

private:
    void Ok();

    Document& document;
    QLineEdit* columns = nullptr;
    QLineEdit* rows = nullptr;
};

// Runs the dialog modally, centred over `owner` (the main window).
void DocumentDimsDialog(Document& document, QWidget* owner);
