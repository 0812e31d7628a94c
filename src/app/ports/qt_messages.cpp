/*
 * Shows a modal QMessageBox and turns the button that ended it into the program's own answer. Two
 * helpers map the icon and the button set to Qt's; Alert runs the box and reads its result, and a
 * result without a case of its own is settled by the button set.
 */
#include "app/ports/qt_messages.h"

#include "app/ports/qt_text.h"

#include <QMessageBox>
#include <QString>

namespace {
QMessageBox::Icon BoxIcon(AlertIcon icon) {
    switch (icon) {
    case AlertIcon::error:
        return QMessageBox::Critical;
    case AlertIcon::warning:
        return QMessageBox::Warning;
    case AlertIcon::question:
        return QMessageBox::Question;
    case AlertIcon::information:
        return QMessageBox::Information;
    case AlertIcon::none:
        break;
    }
    // Reached for `none` and for a value outside the enumeration alike.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(AlertButtons buttons) {
    switch (buttons) {
    case AlertButtons::yesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case AlertButtons::yesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case AlertButtons::ok:
        break;
    }
    return QMessageBox::Ok;
}
} // namespace

AlertAnswer QtMessages::Alert(AlertIcon icon, AlertButtons buttons, const std::string& text) {
    // Texts of the string table break lines with CR LF; a label wants plain line feeds.
    QString message = FromUtf8(text);
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(BoxIcon(icon), QStringLiteral("Typloom"), message, BoxButtons(buttons));
    // Escape or the window's close button then counts as No.
    if (buttons == AlertButtons::yesNo) box.setEscapeButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return AlertAnswer::yes;
    case QMessageBox::No:
        return AlertAnswer::no;
    case QMessageBox::Ok:
        return AlertAnswer::ok;
    default:
        break;
    }
    // Closing the box any other way: the safe answer for its buttons.
    if (buttons == AlertButtons::ok) return AlertAnswer::ok;
    if (buttons == AlertButtons::yesNo) return AlertAnswer::no;
    // Pressing Cancel has no case in the switch either, so it ends here.
    return AlertAnswer::cancel;
}
