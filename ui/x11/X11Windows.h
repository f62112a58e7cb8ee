// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <optional>

class QWidget;

// The program's top-level windows as the X server holds them. A window
// manager's hints on the root window may lag behind the server's own
// stacking; these answers do not. Each is empty where the program does not
// run on X11.

// Whether the window is on the screen: mapped, and not minimized. Some window
// managers keep a minimized window mapped, to show previews of it, and say
// only in its WM_STATE that it is minimized.
std::optional<bool> OnScreen(const QWidget* window);

// Whether the frame that the window manager put around `upper` lies above
// the frame around `lower`.
std::optional<bool> InFrontOf(const QWidget* upper, const QWidget* lower);

// Whether the window manager has made the window the active one.
std::optional<bool> ActiveWindow(const QWidget* window);

// Takes a shown window off the screen, and puts it back, behind the toolkit's
// back: to the toolkit it stays shown all along. For a modal box or dialog
// that has to disappear for a while without ending, as hiding it would, where
// a window manager may refuse to minimize it. False where the program does
// not run on X11.
bool Withdraw(const QWidget* window);
bool MapAgain(const QWidget* window);

// Asks for the window's size alone, leaving its place out of the request:
// the toolkit's own resize names the place it last heard of too, which puts
// back a window moved in the meantime. False where the program does not run
// on X11.
bool ResizeKeepingPlace(const QWidget* window, QSize size);

// Asks the window manager to activate the window, and so raise it, as a
// taskbar asks when the user picks a window there. A program's own request
// is weighed by focus-stealing prevention against what the user last did,
// and refused when the user just activated another window, even to put
// back the order the user asked to restore. False where the program does
// not run on X11.
bool ActivateAsTaskbar(const QWidget* window);
