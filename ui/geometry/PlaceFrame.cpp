// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/geometry/PlaceFrame.h"

#include <QRect>
#include <QWidget>
#include <utility>

#include "ui/x11/FrameExtents.h"

namespace {

// The toolkit places a window that is not mapped yet by its client area.
void MoveFrame(QWidget* window, const QMargins& extents, const TFramePlace& place) {
  const QSize frame = window->size().grownBy(extents);
  const QPoint client = place(frame) + QPoint(extents.left(), extents.top());
  window->setGeometry(QRect(client, window->size()));
}

}  // namespace

void PlaceFrame(QWidget* window, TFramePlace place) {
  QMargins extents = FrameExtents(window);
  MoveFrame(window, extents, place);
  // Where the client area stands: the frame's position changes by itself
  // as the toolkit learns the frame.
  QPoint placed = window->geometry().topLeft();
  WhenFrameExtentsTold(window, [=, place = std::move(place)](const QMargins& told) mutable {
    // Moved by the user, or by the window manager: the window stays there.
    if (window->geometry().topLeft() != placed) return false;
    if (told != extents) {
      extents = told;
      MoveFrame(window, extents, place);
      placed = window->geometry().topLeft();
    }
    return true;
  });
}
