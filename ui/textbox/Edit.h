// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QWidget>

#include "ui/textbox/ShownLine.h"
#include "ui/report/GuardedEvents.h"
#include "ui/text/EditingKeys.h"
#include "ui/text/TextModel.h"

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
// (InstallEditAccessibility).
class TEdit : public TGuardedEvents<QWidget> {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr);

  // The text and its caret, for views and screen readers that edit it.
  TTextModel& Model() { return model_; }
  const TTextModel& Model() const { return model_; }

  // The line edit's own operations, with its meanings.
  QString text() const { return model_.Text(); }
  // Replaces the whole value, puts the caret at its end and forgets the undo
  // history.
  void setText(const QString& text);
  int cursorPosition() const { return model_.Caret(); }
  void setCursorPosition(int position);
  bool hasSelectedText() const { return model_.HasSelection(); }
  QString selectedText() const { return model_.SelectedText(); }
  // -1 without a selection.
  int selectionStart() const { return hasSelectedText() ? model_.SelectionStart() : -1; }
  int selectionEnd() const { return hasSelectedText() ? model_.SelectionEnd() : -1; }
  // Selects `length` characters from `start`, the caret at the far end; a
  // negative length selects backwards.
  void setSelection(int start, int length);
  void selectAll();
  void deselect() { model_.Deselect(); }
  // Replaces the selection (or inserts at the caret), as typing does.
  void insert(const QString& text) { model_.Insert(text); }
  void del() { model_.Delete(); }
  void backspace() { model_.Backspace(); }
  void undo();
  void redo();
  bool isUndoAvailable() const { return model_.CanUndo(); }
  bool isRedoAvailable() const { return model_.CanRedo(); }
  void cut();
  void copy() const;
  void paste();

  // Where the character at `position` is drawn, in the box's coordinates;
  // empty when it is not shown.
  QRect CharacterRect(int position) const;
  // The position nearest to `point`, in the box's coordinates.
  int PositionAt(QPointF point) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Perform(TEditingKey key, const QKeyEvent* event);
  void MoveCaret(int position, bool select);
  void StepCharacter(bool forward, bool select);
  void StepWord(bool forward, bool select);
  void SelectWordAt(int position);
  void CopyTo(QClipboard::Mode mode) const;
  void PasteFrom(QClipboard::Mode mode);
  void EndComposition();
  bool Composing() const { return !line_.Preedit().Text.isEmpty(); }
  bool OnComposedText(QMouseEvent* event);
  void TextEdited(int at, const QString& removed, const QString& inserted);
  void CaretMoved();

  QRect CaretRect() const;
  QRect CursorRect(int position) const;
  // Lays out what is shown, as the next paint will show it.
  const TShownLine& Shown() const;
  bool CaretShownWithSelection() const;
  void SetCaretVisible(bool visible);
  void RestartBlink();
  void StopBlink();

  TTextModel model_{TLineBreaks::ShownAsSpaces};
  mutable TShownLine line_{model_};

  QBasicTimer blink_;
  bool blinkOn_ = false;
  bool caretVisible_ = false;
  QBasicTimer tripleClick_;
  QPoint tripleClickAt_;
  QPoint mousePressedAt_;
};
