// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// What a modal message box showed before the test closed it.
struct TShownBox {
  bool Shown = false;
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  int ButtonCount = 0;
  bool ApplicationModal = false;
};

// Runs an action that opens a modal message box, records the box and presses
// its OK button the way a user would. Returns what was shown.
TShownBox CaptureMessageBox(const std::function<void()>& action);
