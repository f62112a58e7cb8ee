// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/geometry/CentredIn.h"
#include "ui/window/WhenShown.h"
#include "ui/x11/FrameExtents.h"

namespace {

// The monitor that holds the largest part of a frame; the first monitor listed
// when the frame lies on none of them.
QRect MonitorOf(const QRect& frame, const QList<QRect>& monitors) {
  QRect best = monitors.value(0);
  qint64 bestArea = 0;
  for (const QRect& monitor : monitors) {
    const QRect common = monitor.intersected(frame);
    const qint64 area = qint64(common.width()) * common.height();
    if (area > bestArea) {
      best = monitor;
      bestArea = area;
    }
  }
  return best;
}

// The top-left corner of a frame moved from one monitor onto another: the same
// offset from the monitor's top-left corner, then pulled left and up as far as
// needed to lie within the new monitor, but never past its left or top edge.
QPoint MovedOntoMonitor(const QRect& frame, const QRect& from, const QRect& to) {
  const QPoint moved = to.topLeft() + (frame.topLeft() - from.topLeft());
  return {std::max(to.left(), std::min(moved.x(), to.left() + to.width() - frame.width())),
          std::max(to.top(), std::min(moved.y(), to.top() + to.height() - frame.height()))};
}

QList<QRect> Monitors() {
  QList<QRect> monitors;
  for (const QScreen* screen : QGuiApplication::screens()) monitors.append(screen->geometry());
  return monitors;
}

// A window's frame, and moving the frame's top-left corner. The toolkit knows
// a frame only once its native window has been shown, and closing a window
// gives its native window up; so the frame is taken from FrameExtents, and
// the window is placed by its client area.
QRect Frame(QWidget* window, const QMargins& extents) {
  return window->geometry().marginsAdded(extents);
}
void MoveFrame(QWidget* window, const QMargins& extents, QPoint topLeft) {
  window->setGeometry(QRect(topLeft + QPoint(extents.left(), extents.top()), window->size()));
}

void CentreOnDesktop(QWidget* window) {
  const QMargins extents = FrameExtents(window);
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  MoveFrame(window, extents, CentredIn(desktop, Frame(window, extents).size()));
}

void KeepWithActiveWindow(QWidget* window) {
  const QWidget* active = QApplication::activeWindow();
  if (!active || active == window) return;
  const QMargins extents = FrameExtents(window);
  const QRect frame = Frame(window, extents);
  const QList<QRect> monitors = Monitors();
  const QRect from = MonitorOf(frame, monitors);
  const QRect to = MonitorOf(active->frameGeometry(), monitors);
  if (from != to) MoveFrame(window, extents, MovedOntoMonitor(frame, from, to));
}

}  // namespace

void PlaceWhenShown(QWidget* window) {
  // Shown before the window appears, so it appears in its place at once.
  WhenShown(window, [shownBefore = false](QWidget* shown) mutable {
    if (shownBefore) {
      KeepWithActiveWindow(shown);
    } else {
      shownBefore = true;
      CentreOnDesktop(shown);
    }
  });
}
