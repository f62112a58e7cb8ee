// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <functional>

class QWidget;

// The widths of the frame and title bar that the window system puts around a
// top-level window. The toolkit learns them only once the window has been
// shown; for a window not shown yet, an X11 window manager is asked for its
// estimate. Zero where no frame is known.
QMargins FrameExtents(QWidget* window);

// Calls `action` with the frame widths that an X11 window manager gives the
// window each time it sets them, until the action returns false: some tell
// them only once the window is mapped, and some tell those of another kind
// of window first. A later call for the same window replaces the earlier
// one. Never called where no X11 window manager tells frame widths.
void WhenFrameExtentsTold(QWidget* window, std::function<bool(const QMargins&)> action);
