// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// Where a window's outer frame goes: its top-left corner in desktop
// coordinates, given the frame's size, title bar included.
using TFramePlace = std::function<QPoint(const QSize& frame)>;

// The one way a window of the program is placed, by its outer frame: called
// when the window is shown, before the window system maps it. The frame goes
// where `place` says for the frame widths the window system gives or
// expects; and again whenever an X11 window manager tells other widths for
// it (some tell none before mapping, some those of another kind of window
// first), as long as the window has not been moved since.
void PlaceFrame(QWidget* window, TFramePlace place);
