// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// On a Wayland desktop the program runs through the desktop's X11 server
// (XWayland): placing a window on the desktop, the code window's kind and
// minimizing both windows together need X11, which Wayland does not offer to
// programs. Native Wayland is left for where no X11 server runs (no DISPLAY),
// and the toolkit's usual choice (QT_QPA_PLATFORM, -platform) still wins.
// Must be called before the application is created.
void PreferX11OnWayland();

// Where the window system that the toolkit is about to try is found: the
// compositor's name when it starts with Wayland, the X display otherwise,
// read from the arguments (-platform, -display) and the environment as the
// toolkit reads them.
QString WindowSystemAddress(int argc, char** argv);
