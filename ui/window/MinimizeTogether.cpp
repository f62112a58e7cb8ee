// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/window/MinimizeTogether.h"

#include <QEvent>
#include <QWidget>

#include "ui/window/FocusFrame.h"

TMinimizeTogether::TMinimizeTogether(QWidget* mainWindow, QWidget* companion)
    : QObject(mainWindow), mainWindow_(mainWindow), companion_(companion) {
  mainWindow->installEventFilter(this);
  companion->installEventFilter(this);
}

bool TMinimizeTogether::eventFilter(QObject* watched, QEvent* event) {
  if (!companion_) return false;
  // While the program is minimized the order is frozen: whatever the window
  // system activates on the way back must not count as the user's choice.
  if (event->type() == QEvent::WindowActivate && !hiddenWithMainWindow_ &&
      !mainWindow_->isMinimized()) {
    front_ = static_cast<QWidget*>(watched);
  }
  if (watched == mainWindow_ && event->type() == QEvent::WindowStateChange) {
    const bool minimized = mainWindow_->isMinimized();
    if (minimized && companion_->isVisible()) {
      hiddenWithMainWindow_ = true;
      companionFocus_ = companion_->focusWidget();
      companion_->hide();
    } else if (!minimized && hiddenWithMainWindow_) {
      Restore();
    }
  }
  return false;
}

void TMinimizeTogether::Restore() {
  hiddenWithMainWindow_ = false;
  const bool behind = front_ == mainWindow_;
  // Shown behind the main window, the companion must not be handed the focus
  // when the window manager maps it, or the user would type into a window
  // they cannot see.
  companion_->setAttribute(Qt::WA_ShowWithoutActivating, behind);
  companion_->show();
  companion_->setAttribute(Qt::WA_ShowWithoutActivating, false);
  // A window manager may activate the companion after it was hidden; the
  // toolkit then moves its focus on to the next control, as it does for a
  // focus control that cannot be seen. The focus goes back where it was.
  if (companionFocus_) companionFocus_->setFocus(Qt::OtherFocusReason);
  ShowFocusFrame(mainWindow_);
  ShowFocusFrame(companion_);
  QWidget* front = behind ? mainWindow_.data() : companion_.data();
  front->raise();
  front->activateWindow();
}
