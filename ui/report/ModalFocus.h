// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "ui/x11/X11Windows.h"

// Remembers the active window and the focused control while a modal box or
// dialog runs, and gives both back when it ends, whatever the window system
// activates in between.
class TModalFocus {
 public:
  TModalFocus() : TModalFocus(QApplication::activeWindow(), QApplication::focusWidget()) {}
  TModalFocus(QWidget* window, QWidget* focus) : window_(window), focus_(focus) {}

  // The window is activated as a taskbar activates one: a window manager
  // that weighs the program's own request against the user's last click
  // may refuse it once the box or dialog has had the user's input.
  ~TModalFocus() {
    if (window_ && !ActivateAsTaskbar(window_)) window_->activateWindow();
    if (focus_) focus_->setFocus(Qt::OtherFocusReason);
  }

  TModalFocus(const TModalFocus&) = delete;
  TModalFocus& operator=(const TModalFocus&) = delete;

  QWidget* Window() const { return window_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};
