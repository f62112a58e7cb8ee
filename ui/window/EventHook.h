// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

class QEvent;
class QObject;
class QWidget;

// The one way the program's window rules listen to a window: `action` is
// called with every event that reaches the object, before the object handles
// it. The action only looks; the event still reaches the object. The hook
// lives as long as the object.
void OnEvent(QObject* object, std::function<void(QEvent*)> action);

// Calls `action` with the widget each time the program shows it (not when the
// window system merely maps it again). The show event comes after the native
// window exists and before it is mapped: the one moment a window can be
// placed and marked without being seen to jump.
void WhenShown(QWidget* widget, std::function<void(QWidget*)> action);
