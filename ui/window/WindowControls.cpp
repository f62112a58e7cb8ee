// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/WindowControls.h"

#include <QWidget>

// Returns an empty list for a window with no child widgets.
QList<QWidget*> WindowControls(const QWidget* window) {
  QList<QWidget*> controls;
  // Grandchildren are left out, and so is any child that is a window of its own.
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) controls.append(child);
  }
  return controls;
}
