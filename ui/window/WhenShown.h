// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

// Calls `action` with the widget each time the program shows it (not when the
// window system merely maps it again). The show event comes after the native
// window exists and before it is mapped: the one moment a window can be
// placed and marked without being seen to jump. The hook lives as long as the
// widget.
void WhenShown(QWidget* widget, std::function<void(QWidget*)> action);
