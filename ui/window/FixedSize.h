// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Fixes a window's size at its current size, whoever asks for another: a
// maximize or full-screen request leaves the window as it is, and a new size
// that a window manager lets through from outside (a pager, a script) is
// undone.
void KeepSizeFixed(QWidget* window);
