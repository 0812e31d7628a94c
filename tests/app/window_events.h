/*
 * Posts mouse and key events to a widget and runs the event queue before returning, so a test can
 * check the effect on its next line. The mouse helpers share PostMouse and differ in the button
 * that changed and the buttons still held. No state is kept between calls: the caller makes a drag
 * from Press, DragTo and Release in that order.
 */
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

// Events posted to a widget as the window system would deliver them, then processed.
inline void PostMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event queue owns a posted event and deletes it after delivery, so it must come from new
    // and not be deleted here.
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(type, QPointF(at), QPointF(widget.mapToGlobal(at)),
                                                button, held, modifiers));
    QApplication::processEvents();
}

inline void Press(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    PostMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
}
inline void DragTo(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    PostMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
}
inline void HoverTo(QWidget& widget, QPoint at) {
    PostMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
inline void Release(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    PostMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

inline void Key(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString()) {
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
    QApplication::processEvents();
}
