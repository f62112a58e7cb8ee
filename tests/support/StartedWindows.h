// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTest>

#include "ui/forms/Windows.h"

// Makes both windows as start-up does and shows the page details window as
// the user first finds it: active, with the Html code window still hidden.
// False when the window never became active, so that a test's init() can say
// QVERIFY(StartWindows(windows_)) and its cleanup() let them go with
// windows_ = {}.
[[nodiscard]] inline bool StartWindows(TWindows& windows) {
  windows = CreateWindows();
  windows.Form1->show();
  return QTest::qWaitForWindowActive(windows.Form1.get());
}
