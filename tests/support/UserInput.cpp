// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "tests/support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
               QPoint at, Qt::KeyboardModifiers modifiers) {
  // The global position is worked out from the widget because sendEvent delivers straight to it,
  // with no window system filling it in.
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers) {
  SendMouse(widget, QEvent::MouseButtonPress, button, button, at, modifiers);
  // The release reports NoButton as held, since the button has just gone up.
  SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, at, modifiers);
}

void DoubleClick(QWidget* widget, QPoint at) {
  Click(widget, Qt::LeftButton, at);
  // The second press of a double click arrives as a MouseButtonDblClick event, as the window
  // system delivers it, followed by its release.
  SendMouse(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
  SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

void Type(QWidget* widget, const QString& text) {
  // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is typed as one key.
  for (const char32_t c : text.toUcs4()) {
    const QString typed = QString::fromUcs4(&c, 1);
    // Only ASCII maps to a key code; any other character is sent as Key_unknown with the character
    // in the event text, which text widgets read.
    QKeyEvent press(QEvent::KeyPress, c < 0x80 ? QTest::asciiToKey(char(c)) : Qt::Key_unknown,
                    Qt::NoModifier, typed);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, typed);
    QApplication::sendEvent(widget, &release);
  }
}
