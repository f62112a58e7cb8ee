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

// Places a top-level window each time it goes from hidden to visible. The first
// time it is centred on the desktop, and never again: afterwards it comes back
// where it was when it was hidden, including where the user dragged it, except
// that a window on another monitor than the active window is first moved onto
// the active window's monitor.
void PlaceWhenShown(QWidget* window);
