// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

class QMenu;
class QWidget;
class TTextModel;

// What the items of a text box's context menu do.
struct TTextMenuActions {
  std::function<void()> Undo;
  std::function<void()> Redo;
  std::function<void()> Cut;
  std::function<void()> Copy;
  std::function<void()> Paste;
  std::function<void()> Delete;
  std::function<void()> SelectAll;
};

// The context menu of a text box whose text is `model`, as the toolkit's
// boxes have it: Undo, Redo, Cut, Copy, Paste, Delete and Select All, each
// enabled when it would do something (Select All as `selectAll` says). It
// deletes itself when closed.
QMenu* CreateTextMenu(QWidget* box, const TTextModel& model, bool selectAll,
                      const TTextMenuActions& actions);
