// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Makes the control with the focus in a window show its focus frame, as a
// window should that reappears with the focus on a button: Space or Enter
// would press it. Some styles draw the frame only after the keyboard has
// moved the focus, and the toolkit forgets that whenever the window is
// shown, so this is called after showing it.
void ShowFocusFrame(QWidget* window);
