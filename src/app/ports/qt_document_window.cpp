/*
 * Passes the document's requests on to the main window, and puts the yes, no or cancel question in
 * a modal box that holds the caller until it is answered.
 */
#include "app/ports/qt_document_window.h"

#include "app/window/canvas.h"
#include "app/window/main_window.h"

#include <QMessageBox>

ViewPort* QtDocumentWindow::View() {
    return &window.DocumentCanvas().View();
}

void QtDocumentWindow::SetTitle(const std::string& title) {
    window.SetTitle(QString::fromStdString(title));
}

AlertAnswer QtDocumentWindow::AskYesNoCancel(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &window);
    // Escape and closing the box count as Cancel, so yes and no come just from their own buttons.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return AlertAnswer::yes;
    case QMessageBox::No:
        return AlertAnswer::no;
    default:
        return AlertAnswer::cancel;
    }
}

void QtDocumentWindow::Quit() {
    window.DestroyAndQuit();
}
