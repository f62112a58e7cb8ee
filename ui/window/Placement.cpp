// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/geometry/CentredIn.h"
#include "ui/geometry/PlaceFrame.h"
#include "ui/window/EventHook.h"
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

// A window's frame as it stands. The toolkit knows a frame only once its
// native window has been shown, and closing a window gives its native window
// up; so the frame widths are taken from FrameExtents.
QRect Frame(QWidget* window) { return window->geometry().marginsAdded(FrameExtents(window)); }

void CentreOnDesktop(QWidget* window) {
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  PlaceFrame(window, [desktop](const QSize& frame) { return CentredIn(desktop, frame); });
}

void KeepWithActiveWindow(QWidget* window) {
  const QWidget* active = QApplication::activeWindow();
  if (!active || active == window) return;
  const QRect frame = Frame(window);
  const QList<QRect> monitors = Monitors();
  const QRect from = MonitorOf(frame, monitors);
  const QRect to = MonitorOf(active->frameGeometry(), monitors);
  if (from == to) return;
  PlaceFrame(window, [at = frame.topLeft(), from, to](const QSize& size) {
    return MovedOntoMonitor(QRect(at, size), from, to);
  });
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
