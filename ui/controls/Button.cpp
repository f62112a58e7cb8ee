// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/controls/Button.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : TGuardedEvents(parent) {}

void TButton::keyPressEvent(QKeyEvent* event) {
  // Any modifier other than the keypad flag leaves the key to QPushButton, so keypad Enter and
  // keypad arrows count as plain keys.
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QPushButton::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      click();
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      // false moves to the previous control in tab order, true to the next.
      focusNextPrevChild(false);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      focusNextPrevChild(true);
      break;
    default:
      QPushButton::keyPressEvent(event);
  }
}
