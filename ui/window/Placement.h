// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window goes when it is shown. Rectangles are in desktop
// coordinates, and a window's rectangle is its frame, title bar included.

// The top-left corner that puts a frame in the middle of an area from left to
// right and at 1/`down` of the spare height from the top (2: in the middle),
// dropping fractions of a pixel. A frame wider or taller than the area starts
// at the area's left or top edge instead, so its title bar stays within reach.
QPoint CentredIn(const QRect& area, const QSize& frame, int down = 2);

// Places a top-level window each time it goes from hidden to visible. The first
// time it is centred on the desktop, and never again: afterwards it comes back
// where it was when it was hidden, including where the user dragged it, except
// that a window on another monitor than the active window is first moved onto
// the active window's monitor.
void PlaceWhenShown(QWidget* window);
