// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "ui/forms/Windows.h"

#include "ui/window/MinimizeTogether.h"

// Form1 gets a plain pointer to Form2, while the returned struct owns both windows, and moving a
// unique_ptr keeps its window's address.
TWindows CreateWindows() {
  TWindows windows;
  windows.Form1 = std::make_unique<TForm1>();
  windows.Form2 = std::make_unique<TForm2>();
  windows.Form1->SetCodeWindow(windows.Form2.get());
  new TMinimizeTogether(windows.Form1.get(), windows.Form2.get());
  return windows;
}
