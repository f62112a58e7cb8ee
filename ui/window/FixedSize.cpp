// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/FixedSize.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "ui/window/EventHook.h"
#include "ui/x11/X11Windows.h"

namespace {

// A window manager that insists on its own size is given up on after a few
// tries, rather than answered for ever.
constexpr int MaxUndoneResizes = 3;

}  // namespace

void KeepSizeFixed(QWidget* window) {
  const QSize fixed = window->size();
  window->setFixedSize(fixed);
  OnEvent(window, [window, fixed, undone = 0](QEvent* event) mutable {
    if (event->type() == QEvent::WindowStateChange) {
      // Window managers honour a fixed size in the normal state only, and
      // some resize a maximized window whatever its size limits; so such a
      // state is given up as soon as it is entered.
      constexpr Qt::WindowStates Resizing = Qt::WindowMaximized | Qt::WindowFullScreen;
      if (window->windowState() & Resizing)
        window->setWindowState(window->windowState() & ~Resizing);
    } else if (event->type() == QEvent::Resize) {
      if (window->size() == fixed) {
        undone = 0;
      } else if (undone < MaxUndoneResizes) {
        ++undone;
        // Once the toolkit has taken the new size in; the size alone, so
        // that a move that came with the resize stays.
        QMetaObject::invokeMethod(
            window,
            [window, fixed] {
              if (!ResizeKeepingPlace(window, fixed)) window->resize(fixed);
            },
            Qt::QueuedConnection);
      }
    }
  });
}
