// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include "ui/textbox/ShownLine.h"
#include "ui/textbox/TextBox.h"

// A single-line text box for values of any length: a view of a text model
// (TTextModel) that lays out and paints only the stretch it shows.
//
// The box keeps its whole value, verbatim and without a length limit (a line
// break pasted into it stays in the value and shows as a space). Typing,
// moving the caret, selecting, focusing, repainting and the caret blink cost
// about the same with a few characters as with many megabytes, beyond
// copying the value itself.
//
// It edits as the toolkit's line edit does, key for key and click for click,
// with the desktop's key bindings, and looks as it does: Tab into it selects
// everything, Enter, Esc, Up and Down are left to the window, and it has the
// same undo steps, word and grapheme steps, mouse selection with double and
// triple clicks, the desktop's selection (PRIMARY) and middle-click paste,
// clipboard, context menu, dropping text, and input methods. Screen readers
// reach it through the accessibility that the application installs
// (InstallTextAccessibility).
class TEdit : public TTextBox<QWidget> {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr);

  // The text and its caret, for views and screen readers that edit it.
  TTextModel& Model() { return control_.Model(); }
  const TTextModel& Model() const { return control_.Model(); }
  const TTextControl& Control() const override { return control_; }
  TTextControl& Control() override { return control_; }

  // The line edit's own operations, with its meanings, named as the
  // multi-line box names its own.
  QString Text() const { return Model().Text(); }
  // Replaces the whole value, puts the caret at its end and forgets the undo
  // history.
  void SetText(const QString& text);
  int CursorPosition() const { return Model().Caret(); }
  void SetCursorPosition(int position);
  bool HasSelectedText() const { return Model().HasSelection(); }
  QString SelectedText() const { return Model().SelectedText(); }
  // -1 without a selection.
  int SelectionStart() const { return HasSelectedText() ? Model().SelectionStart() : -1; }
  int SelectionEnd() const { return HasSelectedText() ? Model().SelectionEnd() : -1; }
  // Selects `length` characters from `start`, the caret at the far end; a
  // negative length selects backwards.
  void SetSelection(int start, int length);
  void SelectAll() { control_.SelectAll(); }
  void Deselect() { control_.Deselect(); }
  // Replaces the selection (or inserts at the caret), as typing does.
  void Insert(const QString& text) { control_.Insert(text); }
  void Delete() { Model().Delete(); }
  void Backspace() { Model().Backspace(); }
  void Undo() { control_.Undo(); }
  void Redo() { control_.Redo(); }
  bool CanUndo() const { return Model().CanUndo(); }
  bool CanRedo() const { return Model().CanRedo(); }
  void Cut() { control_.Cut(); }
  void Copy() const { control_.Copy(); }
  void Paste() { control_.Paste(); }

  // Where the character at `position` is drawn, in the box's coordinates;
  // empty when it is not shown.
  QRect CharacterRect(int position) const { return control_.CharacterRect(position); }
  // The position nearest to `point`, in the box's coordinates.
  int PositionAt(QPointF point) const { return control_.PositionAt(point); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TTextControl control_{
      this, this, {TLineBreaks::ShownAsSpaces, false}, [](const TTextModel& model) {
        return std::make_unique<TShownLine>(model);
      }};
  TShownLine& line_ = static_cast<TShownLine&>(control_.Layout());
};
