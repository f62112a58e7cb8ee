// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// On a Wayland desktop the program runs through the desktop's X11 server
// (XWayland): placing a window on the desktop, the code window's kind and
// minimizing both windows together need X11, which Wayland does not offer to
// programs. Native Wayland remains the fallback where no X11 server runs, and
// the toolkit's usual choice (QT_QPA_PLATFORM, -platform) still wins. Must be
// called before the application is created.
void PreferX11OnWayland();
